#pragma once
// The one way a window runs a command that stores its changes through the tournament's transaction guard
// (model/core/Transaction.h): when a save or a model call of the command raises, the guard has taken back
// all of it, and the window says so and why instead of letting the error out of its event handler.
#include <functional>

class QDialog;

// Runs the command. When it raises, the user is told the reason and that nothing of the command was
// stored, and the dialog, when one is given, closes with Cancel, so that whoever opened it reads the
// tournament again from the file rather than keep the dialog's records that the file no longer holds.
// Returns whether the command ran through. What the command put up (a busy window, a wait cursor) it
// takes down itself on the way out, so that the message is not shown behind it.
bool RunUndoableCommand(const std::function<void()>& command, QDialog* closing = nullptr);
