/*
 * Lets the user set the network password and switch, and shows a stored log and a link to an
 * information page. The constructor only builds the controls, so LoadSettings has to run before
 * the dialog is used, or Save would store the empty controls over the settings. Save checks the
 * input, stores it and only then hands it to OnApply, so the settings are already written when the
 * change takes effect.
 */
#include "network/ui/MCInterface.h"

#include "database/DatamodSettings.h"
#include "foundation/ShellHelpers.h"
#include "platform/system/Services.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#define S QStringLiteral

namespace {
const char* const kInformationPage = "/link/redirect.aspx?id=zjnetwork_en";

// QLabel has no click signal, so this subclass calls a function instead. With a std::function
// member it declares no signal of its own and needs no Q_OBJECT.
class TClickableLabel : public QLabel {
  public:
    using QLabel::QLabel;
    std::function<void()> OnClick;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        // An unset OnClick has to be skipped, because calling an empty std::function throws.
        if (OnClick)
            OnClick();
    }
};
} // namespace

TfrmMCInterface::TfrmMCInterface(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frmMCInterface"));
    setWindowTitle(S("Brackora Network"));
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setObjectName(S("PageControl1"));
    layout->addWidget(FPages);

    auto* general = new QWidget;
    general->setObjectName(S("tsGeneral"));
    auto* grid = new QGridLayout(general);
    grid->addWidget(new QLabel(S("Password:")), 0, 0);
    edtPassword = new QLineEdit(general);
    edtPassword->setObjectName(S("edtPassword"));
    // The password is stored as the file holds it, but never shown on the screen.
    edtPassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(edtPassword, 0, 1);
    grid->addWidget(new QLabel(S("Enabled:")), 1, 0);
    chkMatchControl = new QCheckBox(general);
    chkMatchControl->setObjectName(S("chkMatchControl"));
    grid->addWidget(chkMatchControl, 1, 1);
    auto* info = new QHBoxLayout;
    auto* picture = new QLabel(general);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    info->addWidget(picture);
    auto* link = new TClickableLabel(
        S("Please click here to visit our website for more information on how to use ZJ Network"), general);
    link->setObjectName(S("lblInfoOnlineResults"));
    link->setCursor(Qt::PointingHandCursor);
    link->setWordWrap(true);
    link->OnClick = [this] { OpenInformation(); };
    lblInfoOnlineResults = link;
    info->addWidget(link, 1);
    grid->addLayout(info, 2, 0, 1, 2);
    btnTournament = new QPushButton(S("Tournament"), general);
    btnTournament->setObjectName(S("btnTournament"));
    // The button has no work of its own: it is kept for its place but offers nothing.
    btnTournament->setVisible(false);
    grid->addWidget(btnTournament, 3, 0);
    grid->setRowStretch(4, 1);
    FPages->addTab(general, S("General"));

    auto* log = new QWidget;
    log->setObjectName(S("tsLog"));
    auto* logLayout = new QVBoxLayout(log);
    Memo1 = new QPlainTextEdit(log);
    Memo1->setObjectName(S("Memo1"));
    Memo1->setReadOnly(true);
    logLayout->addWidget(Memo1);
    FPages->addTab(log, S("Log"));
    FPages->setCurrentIndex(0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button7 = new QPushButton(S("Close"), this);
    Button7->setObjectName(S("Button7"));
    Button7->setDefault(true);
    connect(Button7, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    buttons->addWidget(Button7);
    layout->addLayout(buttons);
    resize(420, 300);
}

// Moves both ends inward past characters up to 0x20 and leaves those in the middle alone. For " ab
// c" followed by a tab, first stops at 1 and last at 5, which gives "ab c". With blanks only,
// first reaches last and the result is empty.
QString TfrmMCInterface::TrimPassword(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    return text.mid(first, last - first);
}

void TfrmMCInterface::LoadSettings()
{
    edtPassword->setText(ReadSettingString(S("MCPassword"), QString()));
    chkMatchControl->setChecked(ReadSettingBool(S("MCEnabled"), false));
    Memo1->setPlainText(ReadSettingMemoString(S("LiveTVLog")));
}

bool TfrmMCInterface::Save()
{
    const QString password = TrimPassword(edtPassword->text());
    const bool enabled = chkMatchControl->isChecked();
    // The check stands before both writes, so a refused dialog leaves the stored settings as they
    // were. Blanks alone count as no password, since the text is trimmed first. Switching off
    // needs no password.
    if (enabled && password.isEmpty()) {
        ShowWarning(S("Enter a password: the network is switched on only with a password."));
        FPages->setCurrentIndex(0);
        edtPassword->setFocus();
        return false;
    }
    WriteSettingBool(S("MCEnabled"), enabled);
    WriteSettingString(S("MCPassword"), password);
    if (OnApply) {
        // A failure is only reported: the settings stay stored and Save still returns true, so the
        // dialog closes.
        const QString failure = OnApply(enabled, password);
        if (!failure.isEmpty())
            ShowWarning(failure);
    }
    return true;
}

void TfrmMCInterface::OpenInformation()
{
    if (WebSite.isEmpty()) {
        ShowMessage(S("The tournament has no web site set, so the information page cannot be opened."));
        return;
    }
    // The page constant starts with a slash, so it is joined to WebSite without a separator.
    ExecuteFile(WebSite + QLatin1String(kInformationPage));
}

#undef S
