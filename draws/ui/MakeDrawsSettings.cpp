/*
 * Builds the dialog that manages a tournament's draw formats and seeding rules and edits the
 * draw-making settings. The constructor creates three pages, fills them from the tournament and
 * the stored settings, and only then connects the signals. Changes to formats and rules are saved
 * at once by the button handlers, while the values on the third page are written only by
 * SaveSettings, on Apply or OK. After a change a handler rebuilds its whole list, so the tree
 * lines are throwaway views and the object pointer held in each line is what links it to the
 * model. The two Run... functions stand between the handlers and the real dialogs, and their
 * result decides whether a new object is kept.
 */
#include "draws/ui/MakeDrawsSettings.h"

#include "controls/OrvaneDraw.h"
#include "database/DatamodSettings.h"
#include "draws/ui/DrawDialogParts.h"
#include "draws/ui/SeedingRuleProperties.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace draw_dialogs;

namespace {

// The set-up's format dialog, as it registers itself.
const QString DrawFormatPropertiesLauncher = QStringLiteral("Draw Format Properties");
using TDrawFormatPropertiesLaunch = bool(TDrawFormat*);

const QString KeySeparation = QStringLiteral("DrawSeparation");
const QString KeyOptimization = QStringLiteral("DrawOptimization");
// Despite the 2 in the key, the stored number is the value of the chosen top-X item: 0 for none,
// otherwise 2, 4 or 8.
const QString KeyTopX = QStringLiteral("DrawSeparateTop2");
const QString KeyTopXType = QStringLiteral("DrawSeparateTop2Type");
const QString KeyColumns = QStringLiteral("DefaultDrawColumns");

// Reads back the object pointer that the Fill methods put in column 0 under Qt::UserRole. A null
// line gives nullptr, so a list without a current line simply yields no selected object.
// SelectObject uses it with T = void to compare addresses only.
template <class T> T* SettingsLineObject(const QTreeWidgetItem* line)
{
    return line ? VariantObject<T>(line->data(0, Qt::UserRole)) : nullptr;
}

// A list with one "Name" column and its four buttons at the right, on a page of its own.
QTreeWidget* NamedListPage(QTabWidget* pages, const QString& title, const char* pageName, const char* listName,
                           std::initializer_list<std::pair<QPushButton**, const char*>> buttons)
{
    // The page is the parent of the list and the buttons, so Qt deletes them with it. The caller's
    // button members are set through the pointers in the list and don't own anything.
    auto* page = new QWidget(pages);
    page->setObjectName(QLatin1String(pageName));
    pages->addTab(page, title);
    auto* layout = new QHBoxLayout(page);
    auto* list = new QTreeWidget(page);
    list->setObjectName(QLatin1String(listName));
    list->setHeaderLabels({QStringLiteral("Name")});
    list->setRootIsDecorated(false);
    layout->addWidget(list);
    auto* column = new QVBoxLayout;
    // Captions are matched to buttons by position alone, so callers must pass them in the order
    // Add, Edit, Delete, Set Default. A fifth button would read past the end of this array.
    const QString texts[] = {QStringLiteral("Add"), QStringLiteral("Edit"), QStringLiteral("Delete"),
                             QStringLiteral("Set Default")};
    int i = 0;
    for (const auto& [button, name] : buttons) {
        *button = new QPushButton(texts[i++], page);
        (*button)->setObjectName(QLatin1String(name));
        (*button)->setAutoDefault(false);
        column->addWidget(*button);
    }
    // The stretch takes the spare height below the buttons, which keeps them together at the top
    // beside the list.
    column->addStretch();
    layout->addLayout(column);
    return list;
}

// Only one default at a time: every other loses the mark, each saved.
template <class Collection, class Item> void MarkDefault(Collection& items, Item* chosen)
{
    // Works for formats and rules alike, as it needs only FIsDefault and Save. Items without the
    // mark are not saved again: with A marked and C chosen among A, B and C, just A is written
    // here, and C after the loop.
    for (Item* item : items)
        if (item->FIsDefault && item != chosen) {
            item->FIsDefault = false;
            item->Save();
        }
    // The new mark is set after the old ones are gone, so two marked items don't exist side by
    // side in between. The chosen item is saved even when it was the default already.
    chosen->FIsDefault = true;
    chosen->Save();
}

} // namespace

TfrmMakeDrawsSettings::TfrmMakeDrawsSettings(QWidget* parent)
    : QDialog(parent), FDrawColumns(std::make_unique<TDrawColumns>(nullptr))
{
    setObjectName(QStringLiteral("frmMakeDrawsSettings"));
    setWindowTitle(QStringLiteral("Make Draws Settings"));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    // The member addresses are passed because the buttons don't exist yet; NamedListPage creates
    // them and fills the members in. They must be set before the connect calls further down.
    lvDrawFormat = NamedListPage(PageControl, QStringLiteral("Draw Formats"), "tsDrawFormats", "lvDrawFormat",
                                 {{&btnAddFormat, "btnAddFormat"},
                                  {&btnEditFormat, "btnEditFormat"},
                                  {&btnDeleteFormat, "btnDeleteFormat"},
                                  {&btnDefaultFormat, "btnDefaultFormat"}});
    lvSeedingRule = NamedListPage(PageControl, QStringLiteral("Seeding"), "tsSeeding", "lvSeedingRule",
                                  {{&btnAddRule, "btnAddRule"},
                                   {&btnEditRule, "btnEditRule"},
                                   {&btnDeleteRule, "btnDeleteRule"},
                                   {&btnDefaultRule, "btnDefaultRule"}});

    auto* makeDraws = new QWidget(PageControl);
    makeDraws->setObjectName(QStringLiteral("tsMakeDraws"));
    PageControl->addTab(makeDraws, QStringLiteral("Make Draws"));
    auto* form = new QFormLayout(makeDraws);
    cbSeparation = NamedCombo(makeDraws, "cbSeparation");
    cbOptimization = NamedCombo(makeDraws, "cbOptimization");
    cbTopX = NamedCombo(makeDraws, "cbTopX");
    cbTopXType = NamedCombo(makeDraws, "cbTopXType");
    lblTopX = new QLabel(QStringLiteral("Top:"), makeDraws);
    lblTopXType = new QLabel(QStringLiteral("Top-type:"), makeDraws);
    lvColumns = new QTreeWidget(makeDraws);
    lvColumns->setObjectName(QStringLiteral("lvColumns"));
    lvColumns->setHeaderLabels({QStringLiteral("Column")});
    lvColumns->setRootIsDecorated(false);
    form->addRow(QStringLiteral("Separation:"), cbSeparation);
    form->addRow(QStringLiteral("Optimization:"), cbOptimization);
    form->addRow(lblTopX, cbTopX);
    form->addRow(lblTopXType, cbTopXType);
    form->addRow(QStringLiteral("Columns:"), lvColumns);

    const TButtonRow row = AddButtonRow(this, layout);
    btnApply = row.btnApply;
    btnCancel = row.btnCancel;
    btnOK = row.btnOK;

    PageControl->setCurrentIndex(0);
    // The columns object is initialised before FillDrawColumnList reads it for the third page. The
    // two lists need nothing from the settings and can be filled at once.
    FDrawColumns->Init();
    FillDrawFormats();
    FillSeedingRules();

    // The organization decides whether the fourth entry is County with value 7 or State with value
    // 3. The item's value is what gets stored, not its position, so the numbers need not follow
    // the order on screen and an entry can move without changing the meaning of saved settings.
    const bool county = DialogOrganization() == KOrganizationLTA;
    cbSeparation->addItem(QStringLiteral("None"), 0);
    cbSeparation->addItem(QStringLiteral("Club"), 1);
    cbSeparation->addItem(QStringLiteral("District"), 2);
    if (county)
        cbSeparation->addItem(QStringLiteral("County"), 7);
    else
        cbSeparation->addItem(QStringLiteral("State"), 3);
    cbSeparation->addItem(QStringLiteral("Country"), 4);
    cbSeparation->addItem(SportLevelCaption(QStringLiteral("Level")), 5);
    cbSeparation->addItem(QStringLiteral("Availability"), 6);
    cbSeparation->addItem(QStringLiteral("City"), 8);
    // Value 2 is listed first and is also the fallback used below when the setting is read.
    cbOptimization->addItem(QStringLiteral("Optimal"), 2);
    cbOptimization->addItem(QStringLiteral("First round only"), 1);
    if (UseRanking)
        cbTopXType->addItem(QStringLiteral("Ranking"), 0);
    if (UsePoints)
        cbTopXType->addItem(QStringLiteral("Points"), 1);
    if (UseRating)
        cbTopXType->addItem(QStringLiteral("Rating"), 2);
    // Only the measures in use are offered, so positions vary: with points alone, Points sits at
    // position 0 but still has value 1. When none is in use, Ranking is added so that the combo
    // has an item whose value SaveSettings can store.
    if (cbTopXType->count() == 0)
        cbTopXType->addItem(QStringLiteral("Ranking"), 0);
    cbTopXType->setCurrentIndex(0);
    // Tennis and padel separate no top X; the columns list takes their place in the form.
    if (DialogSport() == spTennis || DialogSport() == spPadel) {
        // Hiding a row hides its label along with the field. The combos themselves stay filled and
        // selected, and SaveSettings goes on writing their values.
        form->setRowVisible(cbTopX, false);
        form->setRowVisible(cbTopXType, false);
    }
    FillDrawColumnList(lvColumns, *FDrawColumns, ReadSettingInteger(KeyColumns, 0));

    // The order matters here. The separation comes first because FillTopX puts its text into the
    // top-X items, and those items must exist before the stored top-X value can be selected. The
    // signal is connected last, so loading the settings does not trigger a second rebuild.
    SelectComboValue(cbSeparation, ReadSettingInteger(KeySeparation, 0));
    FillTopX();
    SelectComboValue(cbOptimization, ReadSettingInteger(KeyOptimization, 2));
    SelectComboValue(cbTopX, ReadSettingInteger(KeyTopX, 0));
    SelectComboValue(cbTopXType, ReadSettingInteger(KeyTopXType, 0));
    connect(cbSeparation, &QComboBox::currentIndexChanged, this, [this] { FillTopX(); });

    // The format dialog is looked up by name at the moment of use, so it may be registered after
    // this dialog is built. When nothing is registered the result is false, the same as Cancel,
    // and AddDrawFormat then deletes the format it has just made.
    RunDrawFormatDialog = [](TDrawFormat* format) {
        const auto* launch = Launchers().Find<TDrawFormatPropertiesLaunch>(DrawFormatPropertiesLauncher);
        return launch && (*launch)(format);
    };
    RunSeedingRuleDialog = [this](TSeedingRule* rule) {
        TfrmSeedingRuleProperties dialog(this);
        dialog.SetSeedingRule(rule);
        return dialog.exec() == QDialog::Accepted;
    };
    connect(btnAddFormat, &QPushButton::clicked, this, &TfrmMakeDrawsSettings::AddDrawFormat);
    connect(btnEditFormat, &QPushButton::clicked, this, &TfrmMakeDrawsSettings::EditDrawFormat);
    connect(lvDrawFormat, &QTreeWidget::itemDoubleClicked, this, [this] { EditDrawFormat(); });
    connect(btnDeleteFormat, &QPushButton::clicked, this, &TfrmMakeDrawsSettings::DeleteDrawFormat);
    connect(btnDefaultFormat, &QPushButton::clicked, this, &TfrmMakeDrawsSettings::SetDefaultDrawFormat);
    connect(btnAddRule, &QPushButton::clicked, this, &TfrmMakeDrawsSettings::AddSeedingRule);
    connect(btnEditRule, &QPushButton::clicked, this, &TfrmMakeDrawsSettings::EditSeedingRule);
    connect(lvSeedingRule, &QTreeWidget::itemDoubleClicked, this, [this] { EditSeedingRule(); });
    connect(btnDeleteRule, &QPushButton::clicked, this, &TfrmMakeDrawsSettings::DeleteSeedingRule);
    connect(btnDefaultRule, &QPushButton::clicked, this, &TfrmMakeDrawsSettings::SetDefaultSeedingRule);
    // Apply stores the page and leaves the dialog open; OK stores it in the same way and then
    // closes with Accepted.
    connect(btnApply, &QPushButton::clicked, this, &TfrmMakeDrawsSettings::SaveSettings);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        SaveSettings();
        accept();
    });
}

// Defined here rather than in the header because the unique_ptr needs the complete TDrawColumns to
// delete it, and the header only forward-declares that class.
TfrmMakeDrawsSettings::~TfrmMakeDrawsSettings() = default;

// The position is read before clear(), which resets it to -1. Each rebuild gives the same four
// values in the same order, so the position keeps its meaning: position 2 changes from "Separate
// top 4 from each Club" to "Separate top 4 from each Country". On the first call the combo is
// empty, the position is -1 and <None> is chosen.
void TfrmMakeDrawsSettings::FillTopX()
{
    const int kept = cbTopX->currentIndex();
    const QString region = cbSeparation->currentText();
    cbTopX->clear();
    cbTopX->addItem(QStringLiteral("<None>"), 0);
    for (const int top : {2, 4, 8})
        cbTopX->addItem(QStringLiteral("Separate top %1 from each %2").arg(top).arg(region), top);
    cbTopX->setCurrentIndex(kept >= 0 ? kept : 0);
}

void TfrmMakeDrawsSettings::SaveSettings()
{
    WriteSettingInteger(KeyColumns, CheckedDrawColumns(lvColumns));
    WriteSettingInteger(KeySeparation, ComboValue(cbSeparation));
    WriteSettingInteger(KeyOptimization, ComboValue(cbOptimization));
    WriteSettingInteger(KeyTopX, ComboValue(cbTopX));
    WriteSettingInteger(KeyTopXType, ComboValue(cbTopXType));
}

// Finds the line by the address of its object, since the lines themselves are new after each
// refill. When no line holds the object, the current line is left as it is.
void TfrmMakeDrawsSettings::SelectObject(QTreeWidget* list, const void* object)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* line = list->topLevelItem(i);
        if (SettingsLineObject<void>(line) == object) {
            list->setCurrentItem(line);
            list->scrollToItem(line);
            return;
        }
    }
}

// The list is cleared before the tournament is checked, so without a tournament it ends up empty
// instead of showing old lines. Clearing also drops the selection, which is why callers select the
// object again afterwards. The "(Default)" suffix belongs to the line's text only; FName stays
// untouched.
void TfrmMakeDrawsSettings::FillDrawFormats()
{
    lvDrawFormat->clear();
    if (!::Tournament)
        return;
    const QIcon mark = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (TDrawFormat* format : *::Tournament->DrawFormats) {
        QString name = format->FName;
        if (format->FIsDefault)
            name += QStringLiteral(" (%1)").arg(QStringLiteral("Default"));
        auto* line = new QTreeWidgetItem(lvDrawFormat, {name});
        line->setData(0, Qt::UserRole, ObjectVariant(format));
        if (format->FIsDefault)
            line->setIcon(0, mark);
    }
}

void TfrmMakeDrawsSettings::FillSeedingRules()
{
    lvSeedingRule->clear();
    if (!::Tournament)
        return;
    const QIcon mark = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (TSeedingRule* rule : *::Tournament->SeedingRules) {
        auto* line = new QTreeWidgetItem(lvSeedingRule, {rule->FName});
        line->setData(0, Qt::UserRole, ObjectVariant(rule));
        if (rule->FIsDefault)
            line->setIcon(0, mark);
    }
}

TDrawFormat* TfrmMakeDrawsSettings::SelectedDrawFormat() const
{
    return SettingsLineObject<TDrawFormat>(lvDrawFormat->currentItem());
}

TSeedingRule* TfrmMakeDrawsSettings::SelectedSeedingRule() const
{
    return SettingsLineObject<TSeedingRule>(lvSeedingRule->currentItem());
}

void TfrmMakeDrawsSettings::AddDrawFormat()
{
    if (!::Tournament)
        return;
    // The format is already in the collection and saved when its dialog opens, so the dialog works
    // on a real object and a cancelled one has to be deleted again.
    TDrawFormat* format = ::Tournament->DrawFormats->Add();
    format->FName = QStringLiteral(" ");
    format->Save();
    format->InitDefaultItems();
    // A format left with Cancel would stay behind nameless.
    if (!RunDrawFormatDialog(format)) {
        format->Delete();
        format = nullptr;
    }
    // The refill runs after Cancel too. By then format is null, so the deleted object is not
    // looked up in the new list.
    FillDrawFormats();
    if (format)
        SelectObject(lvDrawFormat, format);
}

void TfrmMakeDrawsSettings::EditDrawFormat()
{
    TDrawFormat* format = SelectedDrawFormat();
    if (format && RunDrawFormatDialog(format)) {
        FillDrawFormats();
        SelectObject(lvDrawFormat, format);
    }
}

void TfrmMakeDrawsSettings::DeleteDrawFormat()
{
    TDrawFormat* format = SelectedDrawFormat();
    if (!format)
        return;
    // The refusals come before the question, so the user is asked to confirm only a deletion that
    // can go ahead: not the last format, not the default, and not one that an event or league
    // still uses.
    if (::Tournament->DrawFormats->Count() <= 1) {
        MessageDlg(QStringLiteral("This drawformat can not be deleted, you need at least 1 drawformat."),
                   TMsgDlgType::mtError, mbOK);
        return;
    }
    if (format->FIsDefault) {
        MessageDlg(QStringLiteral("The default drawformat can not be deleted."), TMsgDlgType::mtError, mbOK);
        return;
    }
    if (format->FEvents->Count() > 0 || format->FLeagues->Count() > 0) {
        MessageDlg(QStringLiteral("This drawformat is still in use."), TMsgDlgType::mtError, mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to delete drawformat [%1]?").arg(format->FName),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The row is noted before the refill destroys the lines, and the selection then goes to the
    // line that moved up into its place. Deleting row 2 of three leaves two lines, and min(2, 1)
    // selects row 1, the new last line.
    const int row = lvDrawFormat->indexOfTopLevelItem(lvDrawFormat->currentItem());
    format->Delete();
    FillDrawFormats();
    lvDrawFormat->setCurrentItem(lvDrawFormat->topLevelItem(std::min(row, lvDrawFormat->topLevelItemCount() - 1)));
}

void TfrmMakeDrawsSettings::SetDefaultDrawFormat()
{
    if (TDrawFormat* format = SelectedDrawFormat()) {
        MarkDefault(*::Tournament->DrawFormats, format);
        FillDrawFormats();
        SelectObject(lvDrawFormat, format);
    }
}

void TfrmMakeDrawsSettings::AddSeedingRule()
{
    if (!::Tournament)
        return;
    TSeedingRule* rule = ::Tournament->SeedingRules->Add();
    // This is just a starting name; the default mark is FIsDefault, which is set through
    // MarkDefault.
    rule->FName = QStringLiteral("Default");
    rule->Save();
    rule->InitDefaultItems();
    if (!RunSeedingRuleDialog(rule)) {
        rule->Delete();
        rule = nullptr;
    }
    FillSeedingRules();
    if (rule)
        SelectObject(lvSeedingRule, rule);
}

void TfrmMakeDrawsSettings::EditSeedingRule()
{
    TSeedingRule* rule = SelectedSeedingRule();
    // Cancel leaves the list and its selection alone. After OK the list is rebuilt because the
    // name may have changed, and the same rule is selected again.
    if (rule && RunSeedingRuleDialog(rule)) {
        FillSeedingRules();
        SelectObject(lvSeedingRule, rule);
    }
}

void TfrmMakeDrawsSettings::DeleteSeedingRule()
{
    TSeedingRule* rule = SelectedSeedingRule();
    if (!rule)
        return;
    if (::Tournament->SeedingRules->Count() <= 1) {
        MessageDlg(QStringLiteral("This seeding rule can not be deleted, you need at least 1 seeding rule."),
                   TMsgDlgType::mtError, mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to delete seeding rule [%1]?").arg(rule->FName),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The name was needed for the question above, so the rule is deleted only after that. The
    // refill then removes the line that still holds its pointer.
    rule->Delete();
    FillSeedingRules();
}

void TfrmMakeDrawsSettings::SetDefaultSeedingRule()
{
    if (TSeedingRule* rule = SelectedSeedingRule()) {
        MarkDefault(*::Tournament->SeedingRules, rule);
        FillSeedingRules();
        SelectObject(lvSeedingRule, rule);
    }
}
