/*
 * Puts a question or message to the user and returns the result code of the answer. MessageDlg
 * first asks IsHeadlessPlatform: without a screen it prints the text and takes DefaultAnswer,
 * otherwise it builds a message box from the button table and the caption and icon of the message
 * type.
 */
#include "platform/ui/MessagePrompter.h"

#include "platform/system/Folders.h"
#include "platform/ui/Forms.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace {

struct TPromptButton {
    TMsgDlgBtn Button;
    const char* Caption;
    QMessageBox::ButtonRole Role;
    int Result;
};

// Row order matters: buttons are added in this order and the first one added becomes the default,
// so mbYes | mbNo gives Yes as default.
const TPromptButton kPromptButtons[] = {
    {mbYes, "&Yes", QMessageBox::YesRole, mrYes},
    {mbNo, "&No", QMessageBox::NoRole, mrNo},
    {mbOK, "OK", QMessageBox::AcceptRole, mrOk},
    {mbCancel, "Cancel", QMessageBox::RejectRole, mrCancel},
    {mbAbort, "&Abort", QMessageBox::RejectRole, mrAbort},
    {mbRetry, "&Retry", QMessageBox::AcceptRole, mrRetry},
    {mbIgnore, "&Ignore", QMessageBox::AcceptRole, mrIgnore},
    {mbAll, "&All", QMessageBox::YesRole, mrAll},
    {mbNoToAll, "N&o to All", QMessageBox::NoRole, mrNoToAll},
    {mbYesToAll, "Yes to &All", QMessageBox::YesRole, mrYesToAll},
};

QString PromptCaption(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QStringLiteral("Warning");
    case TMsgDlgType::mtError:
        return QStringLiteral("Error");
    case TMsgDlgType::mtInformation:
        return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation:
        return QStringLiteral("Confirm");
    default:
        return ApplicationTitle();
    }
}

QMessageBox::Icon PromptIcon(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

bool IsHeadlessPlatform()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}

int TMessageBoxPrompter::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    if (IsHeadlessPlatform()) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
        return DefaultAnswer(buttons);
    }
    QMessageBox box(PromptIcon(type), PromptCaption(type), text, QMessageBox::NoButton, MainForm());
    // Remembers which result belongs to which button, because the box itself knows nothing of the
    // mr codes.
    QList<std::pair<QAbstractButton*, int>> results;
    for (const TPromptButton& b : kPromptButtons)
        if (buttons & b.Button)
            results.append({box.addButton(QString::fromLatin1(b.Caption), b.Role), b.Result});
    // Without a recognised button flag an OK button is added, so results.front() below has an
    // element to return.
    if (results.isEmpty())
        results.append({box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole), mrOk});
    box.setDefaultButton(qobject_cast<QPushButton*>(results.front().first));
    box.exec();
    // Buttons are compared by pointer, since roles repeat: OK, Retry and Ignore share AcceptRole.
    for (const auto& [button, result] : results)
        if (box.clickedButton() == button)
            return result;
    // Closed with Escape or the window's close box.
    return (buttons & mbCancel) ? mrCancel : ((buttons & mbNo) ? mrNo : mrCancel);
}
