// DialogIndex names.
#include "shell/dialogs/dialog_index.hpp"

// Gives the name that resource paths are built from; unlisted values become their decimal number.
std::string DialogIndexName(DialogIndex index) {
  switch (index) {
    case DialogIndex::DialogMessage: return "DialogMessage";
    case DialogIndex::DialogRate: return "DialogRate";
  }
  return std::to_string(static_cast<int32_t>(index));
}
