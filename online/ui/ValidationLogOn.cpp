/*
 * Builds the log-on rows on the caller's form, with the page as parent of the widgets, and hands
 * back plain pointers through which the window reads them.
 */
#include "online/ui/ValidationLogOn.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

TValidationLogOn AddValidationLogOnRows(QFormLayout* form, QWidget* page)
{
    // SaveFiles stays null until AddSaveFilesRow has run on this same structure.
    TValidationLogOn logOn{new QLineEdit(page), new QLineEdit(page), nullptr};
    logOn.UserName->setObjectName(QStringLiteral("edtUserName"));
    logOn.Password->setObjectName(QStringLiteral("edtPassword"));
    logOn.Password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Username:"), logOn.UserName);
    form->addRow(QStringLiteral("Password:"), logOn.Password);
    return logOn;
}

void AddSaveFilesRow(QFormLayout* form, TValidationLogOn& logOn, QWidget* page)
{
    logOn.SaveFiles = new QCheckBox(QStringLiteral("SaveFiles"), page);
    logOn.SaveFiles->setObjectName(QStringLiteral("cbSaveFiles"));
    logOn.SaveFiles->setVisible(false);
    form->addRow(logOn.SaveFiles);
}
