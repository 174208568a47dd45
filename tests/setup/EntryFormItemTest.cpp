/*
 * Checks the dialog for an extra item on the entry form: how it shows the name, fee, type and
 * mandatory flag, and what Apply and OK write back. The fee is typed and shown in the current
 * locale but stored with four decimals, so a raw value of 10000 is one unit. Input is checked
 * before anything is stored, so a refused OK leaves every checked field of the item as it was.
 */
#include "setup/EntryFormItemProperties.h"
#include "tests/setup/SetupFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Gives each test one item named T-shirt with a fee of 12, added to the tournament; the refusal
// test compares against these values.
class EntryFormItemTest : public SetupTest {
  protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        Item = T->EntryFormItems->Add();
        Item->FFieldName = QStringLiteral("T-shirt");
        Item->FFee = Currency(12);
    }
    TEntryFormItem* Item = nullptr;
};

TEST_F(EntryFormItemTest, ShowsTheItemWithTheLocaleCurrencyDecimals)
{
    // Declared before the dialog, so the dialog is built, filled and destroyed while the Dutch
    // locale, with its decimal comma, applies.
    ScopedLocale dutch(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // Raw 12345 is 1.2345, shown as "1,23" with two decimals.
    Item->FFee = Currency::FromRaw(12345);
    Item->FFieldType = efYesNo;
    Item->FMandatory = true;
    TfrmEntryFormItemProperties dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Extra Item Properties"));
    QStringList types;
    for (int i = 0; i < dialog.cbType->count(); ++i)
        types << dialog.cbType->itemText(i);
    EXPECT_EQ(types, (QStringList{"Number", "Text", "Yes/No"}));
    dialog.SetEntryFormItem(Item);
    EXPECT_EQ(dialog.edtName->text(), QStringLiteral("T-shirt"));
    EXPECT_EQ(dialog.edtFee->text(), QStringLiteral("1,23"));
    EXPECT_EQ(dialog.cbType->currentText(), QStringLiteral("Yes/No"));
    EXPECT_TRUE(dialog.cbMandatory->isChecked());

    // A field type the list does not know shows none and stays.
    Item->FFieldType = 7;
    dialog.SetEntryFormItem(Item);
    EXPECT_EQ(dialog.cbType->currentIndex(), -1);
    // With nothing selected, Apply must keep the 7 and not write an index or a default in its
    // place.
    dialog.btnApply->click();
    EXPECT_EQ(Item->FFieldType, 7);
}

TEST_F(EntryFormItemTest, ReadsTheFeeInTheLocaleToFourDecimals)
{
    ScopedLocale dutch(QLocale(QLocale::Dutch, QLocale::Netherlands));
    TfrmEntryFormItemProperties dialog;
    dialog.SetEntryFormItem(Item);
    struct Case {
        QString Text;
        int64_t Raw;
    };
    // Raw is the amount times 10000: "0,125" gives 1250 and "3,1416" keeps all four decimals. Zero
    // is a valid fee, and blanks around the number are ignored.
    const Case cases[] = {
        {QStringLiteral("1,5"), 15000},    {QStringLiteral("2,25"), 22500}, {QStringLiteral("0,125"), 1250},
        {QStringLiteral("3,1416"), 31416}, {QStringLiteral("0"), 0},        {QStringLiteral(" 7 "), 70000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        dialog.edtFee->setText(c.Text);
        dialog.btnApply->click();
        EXPECT_EQ(Item->FFee.Raw(), c.Raw);
    }
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    // One save for each of the six cases.
    EXPECT_EQ(Log.size(), 6);
    // Shown again with the locale's two currency decimals.
    dialog.SetEntryFormItem(Item);
    dialog.edtFee->setText(QStringLiteral("3,1416"));
    dialog.btnApply->click();
    // Showing the item again rounds only the text: 3.1416 was stored and the field reads "3,14".
    dialog.SetEntryFormItem(Item);
    EXPECT_EQ(dialog.edtFee->text(), QStringLiteral("3,14"));
}

TEST_F(EntryFormItemTest, RefusesAMissingNameAndAFeeThatIsNoAmount)
{
    TfrmEntryFormItemProperties dialog;
    dialog.show();
    dialog.SetEntryFormItem(Item);
    struct Case {
        QString Name, Fee, Message;
        const char* Focus;
    };
    // The first case has a valid fee, so its message can only come from the name. The others have
    // a valid name and a fee that is empty, not a number or negative.
    const Case cases[] = {
        {QStringLiteral("   "), QStringLiteral("5"), QStringLiteral("Please enter a name"), "edtName"},
        {QStringLiteral("Dinner"), QString(), QStringLiteral("Invalid amount entered"), "edtFee"},
        {QStringLiteral("Dinner"), QStringLiteral("five"), QStringLiteral("Invalid amount entered"), "edtFee"},
        {QStringLiteral("Dinner"), QStringLiteral("-1"), QStringLiteral("Invalid amount entered"), "edtFee"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message.toStdString() + " " + c.Fee.toStdString());
        Prompter->Messages.clear();
        dialog.edtName->setText(c.Name);
        dialog.edtFee->setText(c.Fee);
        // The item starts without the flag. Ticking the box each time shows that a refused OK does
        // not store the other fields either.
        dialog.cbMandatory->setChecked(true);
        dialog.btnOK->click();
        EXPECT_EQ(Prompter->Messages, QStringList{c.Message});
        EXPECT_TRUE(dialog.isVisible());
        // Focus holds the object name of the field at fault, which is looked up in the dialog to
        // compare it with the focused widget.
        EXPECT_EQ(dialog.focusWidget(), Child<QWidget>(&dialog, c.Focus));
        EXPECT_EQ(Item->FFieldName, QStringLiteral("T-shirt"));
        EXPECT_EQ(Item->FFee, Currency(12));
        EXPECT_FALSE(Item->FMandatory);
    }
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(EntryFormItemTest, StoresTheNameAsTypedWithTheTypeAndTheFlag)
{
    TfrmEntryFormItemProperties dialog;
    dialog.SetEntryFormItem(Item);
    EXPECT_EQ(dialog.cbType->currentText(), QStringLiteral("Number"));
    // The leading blanks are stored as typed, although a name of blanks only is refused.
    dialog.edtName->setText(QStringLiteral("  Dinner"));
    // No Dutch locale is set in this test, so the decimal sign is a point; 25.50 becomes raw
    // 255000.
    dialog.edtFee->setText(QStringLiteral("25.50"));
    dialog.cbType->setCurrentIndex(dialog.cbType->findData(int(efText)));
    dialog.cbMandatory->setChecked(true);
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Item->FFieldName, QStringLiteral("  Dinner"));
    EXPECT_EQ(Item->FFee, Currency::FromRaw(255000));
    EXPECT_EQ(Item->FFieldType, int(efText));
    EXPECT_TRUE(Item->FMandatory);
    EXPECT_EQ(Log, QStringList{"SaveEntryFormItem"});
}

} // namespace
