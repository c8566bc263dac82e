// DialogIndex and DialogConfig: the pop-up dialogs, the order DialogManager
// creates them in, and their parameter classes.
#pragma once

#include "platform/scene/fields.hpp"

#include <cstdint>
#include <string>
#include <vector>

enum class DialogIndex : int32_t { DialogMessage = 1, DialogRate = 2 };

/// Name of a dialog index ("DialogRate"); the resource path is "Dialog/" followed by it.
std::string DialogIndexName(DialogIndex index);

/// The dialogs created at start, in order.
struct DialogConfig {
  static inline const std::vector<DialogIndex> indices = {DialogIndex::DialogRate, DialogIndex::DialogMessage};
};

/// Base of dialog parameters.
class DialogParam {
 public:
  virtual ~DialogParam() = default;
};

/// Title and body of the message dialog.
class DialogMessageParam : public DialogParam {
 public:
  DialogMessageParam() = default;
  DialogMessageParam(std::string title, std::string bodyText) : _title(std::move(title)), _bodyText(std::move(bodyText)) {}
  std::string _title;
  std::string _bodyText;

  PL_RECORD_FIELDS(_title, _bodyText)
};
