/*
 * Asks for one line of text through a replaceable service: InputBox goes through InputBoxService
 * to the object in the slot, which starts as the Qt dialog.
 */
#include "platform/ui/InputBox.h"

#include "platform/ui/MessagePrompter.h"

#include <QInputDialog>

namespace {
class TDialogInputBox : public IInputBox {
  public:
    bool InputQuery(QWidget* owner, const QString& caption, const QString& prompt, QString& value) override
    {
        if (IsHeadlessPlatform())
            return false;
        bool ok = false;
        const QString answer = QInputDialog::getText(owner, caption, prompt, QLineEdit::Normal, value, &ok);
        // getText gives an empty string on cancel, so value is overwritten only after a confirmed
        // answer.
        if (ok)
            value = answer;
        return ok;
    }
};

std::shared_ptr<IInputBox>& InputBoxSlot()
{
    static std::shared_ptr<IInputBox> inputBox = std::make_shared<TDialogInputBox>();
    return inputBox;
}
} // namespace

IInputBox& InputBoxService()
{
    return *InputBoxSlot();
}

QString InputBox(QWidget* owner, const QString& caption, const QString& prompt, const QString& defaultValue)
{
    QString value = defaultValue;
    if (!InputBoxService().InputQuery(owner, caption, prompt, value))
        return defaultValue;
    return value;
}

std::shared_ptr<IInputBox> SetInputBox(std::shared_ptr<IInputBox> inputBox)
{
    auto old = InputBoxSlot();
    // The slot is never left null, because InputBoxService dereferences it without a test.
    InputBoxSlot() = inputBox ? std::move(inputBox) : std::make_shared<TDialogInputBox>();
    return old;
}
