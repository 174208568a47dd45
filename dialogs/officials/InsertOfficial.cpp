/*
 * Finds an official in the master list held in the database and copies the chosen record into the
 * open tournament. Typing in the search box reruns the query and rebuilds the list, whose rows
 * carry the official's ID as item data; inserting takes that ID from the current row, reads the
 * full record again and fills a new tournament official from it. The outcome is left in members:
 * an accepted dialog has set Official and OfficialID, while a rejected one tells through
 * CreateNewOfficial whether a new official was asked for. Without a database connection the list
 * stays empty and inserting does nothing.
 */
#include "dialogs/officials/InsertOfficial.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "model/players/Clubs.h"
#include "model/players/Officials.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Makes typed text match literally inside a LIKE pattern that uses the backslash as its escape
// character: a_b becomes a\_b, so the underscore no longer stands for any one character.
QString LikeText(const QString& text)
{
    QString out = text;
    // The backslash must be doubled first; done later, it would also double the backslashes put
    // before % and _ and so undo their escaping.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('%'), QLatin1String("\\%"));
    out.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return out;
}

// Translates the ISO code stored in the master list into the tournament's own country code. The
// result is empty when no tournament is open, the code is empty or the tournament doesn't know the
// country.
QString NationalityCode(const QString& isoCode)
{
    const TTournament* t = ::Tournament;
    const TCountry* country = t && !isoCode.isEmpty() ? t->Countries->FindISOCode(isoCode) : nullptr;
    return country ? country->FCode : QString();
}

} // namespace

TfrmInsertOfficial::TfrmInsertOfficial(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInsertOfficial"));
    setWindowTitle(QStringLiteral("Insert Official"));
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    auto* tabs = new QTabWidget(this);
    lvOfficial = new QTreeWidget(tabs);
    lvOfficial->setObjectName(QStringLiteral("lvOfficial"));
    lvOfficial->setRootIsDecorated(false);
    lvOfficial->setUniformRowHeights(true);
    lvOfficial->setHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Nationality")});
    lvOfficial->header()->resizeSection(0, 24);
    lvOfficial->header()->resizeSection(1, 220);
    tabs->addTab(lvOfficial, QStringLiteral("Masterlist"));
    auto make = [this](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Qt makes push buttons in a dialog auto-default, so a focused one would take Enter;
        // turning that off keeps Enter on Insert.
        b->setAutoDefault(false);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(make(btnCreateNew, "btnCreateNew", QStringLiteral("Create New")));
    buttons->addStretch(1);
    buttons->addWidget(make(btnInsert, "btnInsert", QStringLiteral("Insert")));
    buttons->addWidget(make(btnCancel, "btnCancel", QStringLiteral("Cancel")));
    btnInsert->setDefault(true);
    auto* root = new QVBoxLayout(this);
    root->addWidget(edtSearch);
    root->addWidget(tabs, 1);
    root->addLayout(buttons);

    // The first row found becomes the current one, which Insert (the default button, so Enter) takes; the
    // keys stay in the search box, so that a whole name can be typed.
    connect(edtSearch, &QLineEdit::textChanged, this, [this] {
        Search();
        if (lvOfficial->topLevelItemCount() > 0)
            lvOfficial->setCurrentItem(lvOfficial->topLevelItem(0));
    });
    connect(btnInsert, &QPushButton::clicked, this, &TfrmInsertOfficial::InsertClick);
    // A double click makes its row the current one first, so InsertClick can work from the current
    // item here as well.
    connect(lvOfficial, &QTreeWidget::itemDoubleClicked, this, &TfrmInsertOfficial::InsertClick);
    connect(btnCreateNew, &QPushButton::clicked, this, &TfrmInsertOfficial::CreateNewClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        // Create New also ends in reject(), so the flag has to be cleared here for the two
        // outcomes to be told apart.
        CreateNewOfficial = false;
        reject();
    });
    Search();
    resize(460, 480);
}

// Gives null both when the data module doesn't exist and when its connection is not open, so
// callers need just one test.
TDBConnection* TfrmInsertOfficial::Connection() const
{
    return DM && DM->ADOConnection2.Connected() ? &DM->ADOConnection2 : nullptr;
}

// Searches again because the constructor's search ran before anything could be set on the finished
// dialog; a Gender filter given since then takes effect here.
void TfrmInsertOfficial::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    edtSearch->setFocus();
    Search();
}

int TfrmInsertOfficial::RowCount() const
{
    return lvOfficial->topLevelItemCount();
}

// Rebuilds the list from the search text and Gender. An empty text lists everyone the gender
// filter lets through. The list is cleared before the connection is tested, so a lost connection
// shows no stale rows.
void TfrmInsertOfficial::Search()
{
    lvOfficial->clear();
    TDBConnection* connection = Connection();
    if (!connection)
        return;
    const QString text = edtSearch->text().trimmed();
    // The condition 1=1 is true for every row and lets each optional filter be appended with AND,
    // whichever of them are present. The column order matters: the loop below reads the fields by
    // position.
    QString sql =
        QStringLiteral("select id, officialid, name, firstname, middlename, country from officials Where 1=1 ");
    // A name has to begin with the text, while an official ID may contain it anywhere: typing 12
    // gives the patterns 12% and %12%.
    if (!text.isEmpty())
        sql += QStringLiteral("AND (name like :start escape '\\' OR officialid like :inside escape '\\') ");
    if (Gender != 0)
        sql += QStringLiteral("AND gender = :gender ");
    sql += QStringLiteral("order by name,firstname,middlename");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TDBQuery q(connection);
    q.SetSQL(sql);
    // The parameters are set under the same conditions that added their placeholders to the SQL;
    // change both places together.
    if (!text.isEmpty()) {
        q.Parameters().ParamByName(QStringLiteral("start")).SetAsString(LikeText(text) + QLatin1Char('%'));
        q.Parameters()
            .ParamByName(QStringLiteral("inside"))
            .SetAsString(QLatin1Char('%') + LikeText(text) + QLatin1Char('%'));
    }
    if (Gender != 0)
        q.Parameters().ParamByName(QStringLiteral("gender")).SetAsInteger(Gender);
    try {
        q.Open();
    } catch (...) {
        // Override cursors are stacked, so the wait cursor must be taken off on the failure path
        // too, or it would stay after the exception has left.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    QList<QTreeWidgetItem*> rows;
    for (q.First(); !q.Eof(); q.Next()) {
        // The surname is put in capitals and the middle name is added only when there is one, as
        // in SMITH, John Paul.
        QString name = q.Fields(2).AsString().toUpper() + QStringLiteral(", ") + q.Fields(3).AsString();
        const QString middle = q.Fields(4).AsString();
        if (!middle.isEmpty())
            name += QLatin1Char(' ') + middle;
        const QString nationality = NationalityCode(q.Fields(5).AsString());
        auto* item = new QTreeWidgetItem({QString(), name, nationality});
        item->setData(0, Qt::UserRole, q.Fields(0).AsInteger());
        // InsertClick looks the record up by this value, so it must stay under the same role
        // there.
        item->setData(0, Qt::UserRole + 1, q.Fields(1).AsString());
        item->setToolTip(1, nationality.trimmed());
        rows << item;
    }
    // The tree takes ownership of the items; the next clear() deletes them.
    lvOfficial->addTopLevelItems(rows);
}

// Copies the current row's official into the tournament and closes the dialog. With no current
// row, tournament or connection it returns and leaves the dialog open.
void TfrmInsertOfficial::InsertClick()
{
    QTreeWidgetItem* item = lvOfficial->currentItem();
    TTournament* t = ::Tournament;
    TDBConnection* connection = Connection();
    if (!item || !t || !connection)
        return;
    OfficialID = item->data(0, Qt::UserRole + 1).toString();
    // The row holds only what the list shows, so the whole record is read now; this also notices
    // an official deleted since the search.
    TDBQuery q(connection);
    q.SetSQL(QStringLiteral("select * from officials where officialid = :officialid"));
    q.Parameters().ParamByName(QStringLiteral("officialid")).SetAsString(OfficialID);
    q.Open();
    if (q.IsEmpty()) {
        // The caller would open the official dialog on nothing: say so and let the user choose again.
        ShowError(QStringLiteral("This official can no longer be found in the master list."));
        Search();
        return;
    }
    q.First();
    // Without the per-file setting (or a file to read it from) the week starts now.
    TDateTime weekOf = Now();
    // If reading the setting throws, the assignment doesn't take place and weekOf keeps the
    // current time.
    try {
        weekOf = ReadSettingFloat(QStringLiteral("WeekOf"), Now());
    } catch (const Exception&) {
    }
    TOfficial* official = t->Officials->Add();
    // Start and end get the same value, so the official begins with a period of a single date.
    official->SetStartDate(weekOf);
    official->SetEndDate(weekOf);
    official->FOfficialID = OfficialID;
    official->FName = q.FieldByName(QLatin1String("name")).AsString();
    official->FFirstName = q.FieldByName(QLatin1String("firstname")).AsString();
    official->FMiddleName = q.FieldByName(QLatin1String("middlename")).AsString();
    official->FGender = q.FieldByName(QLatin1String("gender")).AsInteger();
    const QString iso = q.FieldByName(QLatin1String("country")).AsString();
    // The country is a pointer into the tournament's own country list, not a copy, and stays null
    // when the record has no ISO code.
    official->FCountry = iso.isEmpty() ? nullptr : t->Countries->FindISOCode(iso);
    official->FChairUmpireCertification = q.FieldByName(QLatin1String("chairumpirecertification")).AsInteger();
    official->FChiefUmpireCertification = q.FieldByName(QLatin1String("chiefumpirecertification")).AsInteger();
    official->FRefereeCertification = q.FieldByName(QLatin1String("refereecertification")).AsInteger();
    official->Save();
    // Set only after Save has returned, so an exception from saving leaves Official as it was and
    // the dialog not accepted.
    Official = official;
    accept();
    // Clearing a non-empty box fires textChanged, which runs Search and deletes the tree items, so
    // this must come after the last use of the selected item.
    edtSearch->clear();
}

// Closes the dialog with a request for a new official, once the user confirms that the search was
// in vain; any answer but OK returns to the list. The dialog is rejected because nothing was
// inserted, and CreateNewOfficial carries the request.
void TfrmInsertOfficial::CreateNewClick()
{
    if (MessageDlg(QStringLiteral("Are you sure you cannot find the official in the Master List?\r\n\r\nPlease ensure "
                                  "you search (by last name) before proceeding to create a new official."),
                   TMsgDlgType::mtWarning, mbOK | mbCancel) != mrOk)
        return;
    CreateNewOfficial = true;
    reject();
}
