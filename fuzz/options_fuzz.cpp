// The command line: the input's lines are the arguments.
#include "app/app_options.hpp"
#include "fuzz/fuzz_support.hpp"

#include <string>
#include <vector>

// Splits the input at newlines into arguments and hands them to the option parser, ignoring
// whether it accepts them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string arg;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  // The last line needs no newline, and empty input still gives one empty argument.
  args.push_back(arg);
  std::string error;
  (void)plumora::ParseOptions(args, &error);
  return 0;
}
