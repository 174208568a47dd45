/*
 * Runs a command and turns anything it throws into an error message, a rejected dialog where one
 * is given, and false.
 */
#include "controls/UndoneCommand.h"

#include "model/core/Transaction.h"
#include "platform/system/Services.h"

#include <QDialog>
#include <exception>

bool RunUndoableCommand(const std::function<void()>& command, QDialog* closing)
{
    try {
        command();
        return true;
    } catch (...) {
        MessageDlg(UndoneCommandText(std::current_exception()), TMsgDlgType::mtError, mbOK);
    }
    if (closing)
        closing->reject();
    return false;
}
