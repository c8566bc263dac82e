/*
 * Passes the command line to plumora::AppMain, whose result becomes the exit status.
 */
#include "app/app_main.hpp"

int main(int argc, char** argv) { return plumora::AppMain(argc, argv); }
