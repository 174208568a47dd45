#pragma once
// What an error says to the user, whatever was thrown.
#include <QString>
#include <exception>

// The message of one of the program's errors (Exception), what() of any other exception, "Unknown error" for
// anything else or for none.
QString ExceptionText(const std::exception_ptr& error);
