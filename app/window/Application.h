#pragma once
// Starts the program: sets up Qt and the services, runs the event loop, returns the exit code.
int RunApplication(int argc, char** argv);

// Names the program after its edition (and sport) for its windows, its lock and its messages.
void NameApplication();
