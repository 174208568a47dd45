#pragma once
// Asking the user for one line of text. Windows ask through the program-wide input box, so that tests answer
// with a scripted one and never meet a modal dialog. The default shows a line-edit dialog; without a window
// system (the offscreen platform) nobody could answer, so it answers as a cancelled dialog does.
#include <QString>
#include <memory>

class QWidget;

class IInputBox {
  public:
    virtual ~IInputBox() = default;
    // False when cancelled; value holds the default on entry and the answer on a confirmed return.
    virtual bool InputQuery(QWidget* owner, const QString& caption, const QString& prompt, QString& value) = 0;
};

IInputBox& InputBoxService();
// The answer, or the default when cancelled.
QString InputBox(QWidget* owner, const QString& caption, const QString& prompt, const QString& defaultValue);
// Installs an input box and returns the previous one (nullptr restores the default).
std::shared_ptr<IInputBox> SetInputBox(std::shared_ptr<IInputBox> inputBox);
