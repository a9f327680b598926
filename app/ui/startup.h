#pragma once
// The program's run: regional formats, splash, database module, login, the
// calculation module and the main window, in that order, and the orderly end.
int RunProgram(int argc, char** argv);
