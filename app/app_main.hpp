// Entry point of the plumora executable, kept out of main.cpp so that tests
// can drive the same start-up.
#pragma once

namespace plumora {

/// Parses the command line and runs the app; returns the exit status.
int AppMain(int argc, char** argv);

}  // namespace plumora
