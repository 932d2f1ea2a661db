#include "app/App.h"

int main(int argc, char** argv) { return parkade::RunApp(argc, argv); }
