// The message dialog: the body (HTML, or the plain text line by line, escaped), the addressee by message
// type, the time stamps, nothing fetched for the body, and stepping through the list it was opened from.
#include "dialogs/MessageProperties.h"
#include "foundation/Configuration.h"
#include "tests/model/ModelFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

// Checks how the message dialog presents a tournament message and moves to its neighbours.
// Messages all go to Anna until a test changes that; SetTournamentMessage loads one into the
// labels and the body panel. For stepping, FillList puts the message pointers into List, and the
// dialog gets that list through LV; from then on the current row and the shown message have to
// move together.
class MessagePropertiesTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Anna = AddPlayer("Ames", 2);
        Anna->FFirstName = "Anna";
        Anna->FMobile = "06 12345678";
        Anna->FEmail = "anna@example.org";
        // The country code lives in the global configuration, so TearDown puts it back; otherwise
        // later tests would format numbers with 31.
        SavedCountryCode = Configuration().CountryCode;
        Configuration().CountryCode = "31";
    }
    void TearDown() override { Configuration().CountryCode = SavedCountryCode; }

    TTournamentMessage* Message(const QString& subject, TMessageType type = mtEmail)
    {
        TTournamentMessage* m = T->TournamentMessages->Add();
        m->FSubject = subject;
        m->FMessageType = type;
        m->SetPlayer(Anna);
        m->FHTML = "<p>" + subject + "</p>";
        return m;
    }
    // A list of the messages, as the opener's list shows them.
    void FillList(const QList<TTournamentMessage*>& messages)
    {
        for (TTournamentMessage* m : messages) {
            auto* item = new QListWidgetItem(m->FSubject, &List);
            // The item holds a plain pointer as void*, so it must be read back as that same type.
            // The message stays with the tournament; the list owns only its items.
            item->setData(Qt::UserRole, QVariant::fromValue<void*>(m));
        }
    }

    TPlayer* Anna = nullptr;
    QString SavedCountryCode;
    QListWidget List;
};

TEST_F(MessagePropertiesTest, APlainTextBodyShowsLineByLineAsTyped)
{
    TTournamentMessage* m = Message("Times");
    // An HTML body of blanks counts as none, and the plain text takes its place.
    m->FHTML = "  ";
    m->FPlainText = "Dear Anna,\r\nyour match: a < b & \"c\"\r\nRegards";
    EXPECT_EQ(MessageBodyHtml(*m), "Dear Anna,<BR>\r\nyour match: a &lt; b &amp; &quot;c&quot;<BR>\r\nRegards<BR>");
    TfrmMessageProperties d;
    d.SetTournamentMessage(m);
    // A break can come back as a newline or as U+2028, so the split takes both. Empty parts are
    // dropped, because the break after the last line leaves one.
    const QStringList lines = d.HTMLMessage->toPlainText().split(QRegularExpression("[\n\u2028]"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 3) << lines.join("|").toStdString();
    EXPECT_TRUE(d.HTMLMessage->toPlainText().contains("your match: a < b & \"c\""));
    EXPECT_EQ(d.lblSubject->text(), "Times");

    // An HTML body is shown as it is.
    m->FHTML = "<b>Court 4</b>";
    EXPECT_EQ(MessageBodyHtml(*m), "<b>Court 4</b>");
    // The panel holds a rendered copy, so the changed body shows after the message is set again.
    d.SetTournamentMessage(m);
    EXPECT_EQ(d.HTMLMessage->toPlainText(), "Court 4");
}

TEST_F(MessagePropertiesTest, TheAddresseeByMessageType)
{
    TTournamentMessage* sms = Message("Reminder", mtSMS);
    // The space goes and the leading 0 gives way to 00 and the country code: 06 12345678 becomes
    // 0031612345678.
    EXPECT_EQ(MessageAddressee(*sms), "Anna Ames - 0031612345678");
    TTournamentMessage* mail = Message("Entry");
    EXPECT_EQ(MessageAddressee(*mail), "Anna Ames - anna@example.org");
    mail->SetPlayer(nullptr);
    // With no player there is no name to show, and the message's own address stands alone.
    mail->FEmail = "desk@example.org";
    EXPECT_EQ(MessageAddressee(*mail), "desk@example.org");

    TfrmMessageProperties d;
    sms->FCreated = EncodeDate(2026, 5, 1) + EncodeTime(9, 30, 0, 0);
    d.SetTournamentMessage(sms);
    EXPECT_EQ(d.lblTo->text(), "Anna Ames - 0031612345678");
    EXPECT_FALSE(d.lblCreated->text().isEmpty());
    // Just the creation time was set; a message not yet sent shows an empty label, not a zero
    // date.
    EXPECT_TRUE(d.lblSent->text().isEmpty());
}

TEST_F(MessagePropertiesTest, TheBodyFetchesNothing)
{
    TfrmMessageProperties d;
    // An invalid result means the browser got no data, for a local file as for a web address.
    EXPECT_FALSE(d.HTMLMessage->loadResource(QTextDocument::ImageResource, QUrl("file:///etc/hostname")).isValid());
    EXPECT_FALSE(d.HTMLMessage->loadResource(QTextDocument::ImageResource, QUrl("http://example.org/a.png")).isValid());
}

TEST_F(MessagePropertiesTest, NextAndPreviousWalkTheList)
{
    TTournamentMessage* a = Message("First");
    TTournamentMessage* b = Message("Second");
    TTournamentMessage* c = Message("Third");
    TfrmMessageProperties d;
    // Without a list, or with nothing selected in it, nothing happens.
    d.SetTournamentMessage(b);
    d.Next();
    d.Previous();
    EXPECT_EQ(d.TournamentMessage, b);
    FillList({a, b, c});
    d.LV = &List;
    // The list is attached but no row is selected, so there is no place to step from.
    d.Next();
    EXPECT_EQ(d.TournamentMessage, b);

    List.setCurrentRow(0);
    d.SetTournamentMessage(a);
    // Stepping stops at the ends and does not wrap: the first message stays here, the last one
    // below.
    d.Previous();
    EXPECT_EQ(d.TournamentMessage, a);
    d.btnNext->click();
    EXPECT_EQ(d.TournamentMessage, b);
    EXPECT_EQ(d.lblSubject->text(), "Second");
    EXPECT_EQ(List.currentRow(), 1);
    EXPECT_EQ(List.selectedItems().size(), 1);
    // Page Down and Page Up reach the dialog before the message panel scrolls.
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(d.HTMLMessage, &pageDown);
    EXPECT_EQ(d.TournamentMessage, c);
    d.Next();
    EXPECT_EQ(d.TournamentMessage, c);
    EXPECT_EQ(List.currentRow(), 2);
    QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    // Page Up goes from the third message to the second, and the button click from there to the
    // first.
    QApplication::sendEvent(d.HTMLMessage, &pageUp);
    d.btnPrevious->click();
    EXPECT_EQ(d.TournamentMessage, a);
    EXPECT_EQ(List.selectedItems().size(), 1);
    EXPECT_EQ(List.selectedItems().first()->text(), "First");
}
