/*
 * Runs a modal dialog that dials one phone number. DialPhoneNumber takes the settings from the
 * installed provider, fills the labels and the dialer, and then blocks in exec. OK starts the
 * dialer and closes the dialog, while Cancel closes it without dialing. The port and number must
 * be set before exec, because the click handler passes nothing on to the dialer.
 */
#include "foundation/Bel.h"

#include "foundation/DialerPlus.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The provider is a function-local static, built empty on first use, so it can be set or read
// during static initialization of other units.
TPhoneSettingsProvider& ProviderSlot()
{
    static TPhoneSettingsProvider provider;
    return provider;
}
} // namespace

TPhoneSettingsProvider SetPhoneSettingsProvider(TPhoneSettingsProvider provider)
{
    // Copied before the slot is overwritten, so the caller can put the old provider back later.
    TPhoneSettingsProvider old = ProviderSlot();
    ProviderSlot() = std::move(provider);
    return old;
}

TPhoneSettings CurrentPhoneSettings()
{
    // The provider is asked anew on each call, so changed options take effect at the next dialog.
    // An empty std::function would throw if called, hence the test.
    return ProviderSlot() ? ProviderSlot()() : TPhoneSettings{};
}

TfrmDial::TfrmDial(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmDial"));
    setWindowTitle(QStringLiteral("Dial"));
    setProperty("HelpContext", 2310);

    auto* layout = new QVBoxLayout(this);
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    layout->addWidget(lblName);
    lblPhone = new QLabel(this);
    lblPhone->setObjectName(QStringLiteral("lblPhone"));
    layout->addWidget(lblPhone);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    buttons->addWidget(Button1);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    Dialer1 = new TDialer(this);
    Dialer1->setObjectName(QStringLiteral("Dialer1"));
    Dialer1->SetConfirm(false);
    Dialer1->SetDialCommand(QStringLiteral("ATDT"));
    Dialer1->SetMode(mDirect);

    // Dialing comes first, then accept ends the exec loop in DialPhoneNumber.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Button1Click();
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmDial::Button1Click()
{
    Dialer1->Execute();
}

void TfrmDial::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOnMainForm(this);
}

void DialPhoneNumber(QWidget* AOwner, const QString& AName, const QString& ANumber)
{
    // Trimming serves this test alone; the number is shown and dialed as passed. With prefix "0",
    // "5551234" becomes "05551234".
    if (Trim(ANumber).isEmpty()) {
        MessageDlg(QStringLiteral("No phone number has been entered"), TMsgDlgType::mtError, mbOK);
        return;
    }
    const TPhoneSettings settings = CurrentPhoneSettings();
    TfrmDial frmDial(AOwner);
    frmDial.lblName->setText(QStringLiteral("Dialing %1").arg(AName));
    frmDial.lblPhone->setText(QStringLiteral("On nr. %1").arg(settings.PhonePrefix + ANumber));
    frmDial.Dialer1->SetComPort(settings.PhoneComport);
    frmDial.Dialer1->SetNumberToDial(settings.PhonePrefix + ANumber);
    frmDial.exec();
}
