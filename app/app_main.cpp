#include "app/app_main.hpp"

namespace plumora {

int AppMain(int argc, char** argv) { return 0; }

}  // namespace plumora
