/*
 * Builds the common frame of a wizard dialog and gives derived classes the helpers to fill it. The
 * constructor stacks the header, the page area and the button row; AddPage then appends pages, and
 * the other Add helpers put their widgets at the end of a page's vertical layout, so the order of
 * calls is the order on screen. A page is known by its index in PageControl: SetPage shows it,
 * ActivePage reports it and HelpContextId looks up its help topic by it. Cancel and Help are
 * connected here, Back and Next are not.
 */
#include "controls/WizardForm.h"

#include "foundation/ArchiveGraphic.h"
#include "foundation/HTMLHelp.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TWizardForm::TWizardForm(QWidget* parent, const QString& caption, int helpContext, const QString& headerPicture)
    : QDialog(parent), FHelpContext(helpContext)
{
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlHeader = new QWidget(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // white set below would not show.
    pnlHeader->setAutoFillBackground(true);
    QPalette white = pnlHeader->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    pnlHeader->setPalette(white);
    // A subtitle longer than the header's width breaks into lines; the header grows with them instead of
    // cutting the text at its right edge ("…Double-click the relevant player/tea").
    pnlHeader->setMinimumHeight(64);
    auto* header = new QHBoxLayout(pnlHeader);
    header->setContentsMargins(16, 6, 6, 6);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    lblPageTitle = new QLabel(pnlHeader);
    lblPageTitle->setObjectName(QStringLiteral("lblPageTitle"));
    QFont bold = lblPageTitle->font();
    bold.setBold(true);
    lblPageTitle->setFont(bold);
    lblPageSubtitle = new QLabel(pnlHeader);
    lblPageSubtitle->setObjectName(QStringLiteral("lblPageSubtitle"));
    lblPageSubtitle->setIndent(16);
    lblPageSubtitle->setWordWrap(true);
    titles->addWidget(lblPageTitle);
    titles->addWidget(lblPageSubtitle);
    titles->addStretch();
    // The stretch gives the titles all the width the picture leaves, which is the width at which
    // the subtitle wraps.
    header->addLayout(titles, 1);
    imgHeader = new QLabel(pnlHeader);
    imgHeader->setObjectName(QStringLiteral("imgHeader"));
    QImage picture;
    LoadGraphicFromArchive(picture, headerPicture);
    // When no picture was loaded the label stays empty and the header shows its titles alone.
    if (!picture.isNull())
        imgHeader->setPixmap(QPixmap::fromImage(picture));
    // The picture keeps the height the header had; only a longer subtitle makes the header taller.
    imgHeader->setMaximumHeight(64 - 12);
    header->addWidget(imgHeader);
    layout->addWidget(pnlHeader);

    const auto addSunkenLine = [this, layout] {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        layout->addWidget(line);
    };
    addSunkenLine();

    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Only the pages stretch, so in the fixed window height a header that grows takes its room
    // from them.
    layout->addWidget(PageControl, 1);

    addSunkenLine();

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* buttons = new QHBoxLayout(pnlBottom);
    buttons->setContentsMargins(8, 8, 8, 8);
    const auto button = [this, buttons](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), pnlBottom);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit
        // would then click one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    buttons->addStretch();
    btnCancel = button("btnCancel", "Cancel");
    buttons->addSpacing(12);
    btnBack = button("btnBack", "< Back");
    btnNext = button("btnNext", "Next >");
    buttons->addSpacing(12);
    btnHelp = button("btnHelp", "Help");
    layout->addWidget(pnlBottom);

    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The topic is looked up at the click, not at construction, so it follows the page then
    // showing.
    connect(btnHelp, &QPushButton::clicked, this, [this] { HTMLHelp().ShowContext(HelpContextId()); });
    setFixedSize(500, 340);
}

int TWizardForm::ActivePage() const
{
    return PageControl->currentIndex();
}

int TWizardForm::HelpContextId() const
{
    // Without any page the index is -1, which has no entry, so the wizard's own topic is used.
    const auto own = FPageHelpContexts.find(ActivePage());
    return own == FPageHelpContexts.end() ? FHelpContext : own->second;
}

QWidget* TWizardForm::AddPage(const QString& name, int helpContext)
{
    QWidget* page = AddPage(name);
    // The key is the page's index, which stays right as long as pages are only appended, as
    // AddPage does.
    FPageHelpContexts[PageControl->indexOf(page)] = helpContext;
    return page;
}

QWidget* TWizardForm::AddPage(const QString& name)
{
    auto* page = new QWidget(PageControl);
    page->setObjectName(name);
    // The helpers below cast a page's layout to QVBoxLayout, so a page must keep this kind of
    // layout.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 16, 24, 16);
    PageControl->addWidget(page);
    return page;
}

void TWizardForm::SetPage(int page, const QString& title, const QString& subtitle)
{
    // The index counts from 0 in the order of the AddPage calls. The resets below undo what an
    // earlier page changed on the buttons, so a page's own changes to them must come after this
    // call.
    PageControl->setCurrentIndex(page);
    btnNext->setText(QStringLiteral("Next >"));
    lblPageTitle->setText(title);
    lblPageSubtitle->setText(subtitle);
    btnBack->setEnabled(true);
}

QLabel* TWizardForm::AddText(QWidget* page, const QString& text, bool bold)
{
    auto* label = new QLabel(text, page);
    label->setWordWrap(true);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    page->layout()->addWidget(label);
    return label;
}

QWidget* TWizardForm::AddImportingPage(QLabel*& status, TProgressBar*& progress)
{
    QWidget* importing = AddPage(QStringLiteral("tsImporting"));
    status = AddText(importing, QStringLiteral("Status:"));
    status->setObjectName(QStringLiteral("lblStatus"));
    progress = new TProgressBar(importing);
    progress->setObjectName(QStringLiteral("pbImport"));
    importing->layout()->addWidget(progress);
    // The stretch comes last to keep the status and the bar together at the top of the page.
    static_cast<QVBoxLayout*>(importing->layout())->addStretch();
    return importing;
}

TProgressBar* TWizardForm::AddBusyBar(QWidget* page, const QString& name)
{
    auto* bar = new TProgressBar(page);
    bar->setObjectName(name);
    bar->setTextVisible(false);
    bar->SetMarquee(true);
    // A child hidden explicitly stays hidden when its page is shown, until SetBusy makes it
    // visible.
    bar->setVisible(false);
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    // One stretch above and one below centre the bar in the height left under the page's earlier
    // rows.
    layout->addStretch();
    layout->addWidget(bar);
    layout->addStretch();
    return bar;
}

QHBoxLayout* TWizardForm::AddValueRow(QWidget* page, const QString& caption, QLineEdit*& edit,
                                      const QString& editName)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(caption, page);
    // This is a minimum: a caption that needs more than 84 pixels pushes its own edit to the right
    // of the others.
    label->setMinimumWidth(CaptionWidth);
    row->addWidget(label);
    edit = new QLineEdit(page);
    edit->setObjectName(editName);
    edit->setReadOnly(true);
    row->addWidget(edit, 1);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
    return row;
}

QLineEdit* TWizardForm::AddFileRow(QWidget* page, const QString& editName, QPushButton*& browse,
                                   const QString& browseName)
{
    QLineEdit* edit = nullptr;
    QHBoxLayout* row = AddValueRow(page, QStringLiteral("Filename:"), edit, editName);
    browse = new QPushButton(QStringLiteral("Browse"), page);
    browse->setObjectName(browseName);
    browse->setAutoDefault(false);
    row->addWidget(browse);
    return edit;
}

QString TWizardForm::FileInFolder(const QString& folder, const QString& name)
{
    // "C:/Data" and "C:/Data/" both give "C:/Data/x.txt" for the name "x.txt"; an empty folder
    // gives "/x.txt".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString TWizardForm::ChooseFileToWrite(const QString& caption, const QString& folder, const QString& name,
                                       const char* filter, const QString& extension)
{
    return SaveFileNameWithExtension(this, caption, folder.isEmpty() ? name : QDir(folder).filePath(name),
                                     QLatin1String(filter), extension);
}

void TWizardForm::ShowInvalidFileName()
{
    MessageDlg(QStringLiteral("This is not a valid filename"), TMsgDlgType::mtError, mbOK);
}

void TWizardForm::SetBusy(TProgressBar* bar, bool busy)
{
    // Each call with true needs one with false on every way out, errors included, or the bar and
    // the wait cursor stay.
    bar->setVisible(busy);
    SetScreenCursor(busy ? Qt::WaitCursor : Qt::ArrowCursor);
}

void TWizardForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOnMainForm(this);
}
