// Hosts the precompiled headers the window tests share (see CMakeLists.txt).
