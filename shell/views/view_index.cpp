// ViewIndex names.
#include "shell/views/view_index.hpp"

std::string ViewIndexName(ViewIndex index) {
  switch (index) {
    case ViewIndex::EmptyView: return "EmptyView";
    case ViewIndex::StartView: return "StartView";
    case ViewIndex::PlayView: return "PlayView";
  }
  // A value without an enumerator comes back as its number: 3 gives "3".
  return std::to_string(static_cast<int32_t>(index));
}
