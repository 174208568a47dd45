#pragma once
// The "Dial" dialog: shows whom and which number the modem dials, and dials on OK.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class TDialer;

// The program options the dialer reads: the prefix put before every number (empty by default) and
// the modem's serial port ("COM1" by default).
struct TPhoneSettings {
    QString PhonePrefix;
    QString PhoneComport = QStringLiteral("COM1");
};
using TPhoneSettingsProvider = std::function<TPhoneSettings()>;
// The program's options install where the settings come from; returns the previous provider, and an
// empty one restores the defaults.
TPhoneSettingsProvider SetPhoneSettingsProvider(TPhoneSettingsProvider provider);
TPhoneSettings CurrentPhoneSettings();

class TfrmDial : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmDial(QWidget* AOwner = nullptr);

    QLabel* lblName;
    QLabel* lblPhone;
    QPushButton* Button1;
    QPushButton* Button2;
    TDialer* Dialer1;

    void Button1Click();

  protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the dialog for a name and number and dials on OK; a blank number only gives a message.
void DialPhoneNumber(QWidget* AOwner, const QString& AName, const QString& ANumber);
