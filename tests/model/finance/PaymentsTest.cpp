// Payments found by GUID, their totals and their order by payer, and the totals of incomes and expenses.
#include "tests/model/ModelFixture.h"

#include <QRegularExpression>

namespace {

// Checks payments through a list that the test fills itself, next to the tournament's own
// collections. Pay creates a payment in T->Payments and also puts it in List, on which the totals
// and the sorting then run. Payer supplies players with chosen names and IDs, and Order turns the
// sorted list into texts that keep equal names apart by ID.
class PaymentsTest : public ModelTest {
protected:
    TPayment* Pay(TPlayer* player, int64_t hundredths, int id = 0)
    {
        TPayment* p = T->Payments->Add();
        p->SetPlayer(player);
        // The raw value counts ten-thousandths, so hundredths are multiplied by 100: 1010 becomes
        // 101000, which is 10.10.
        p->FAmount = Currency::FromRaw(hundredths * 100);
        p->FID = id;
        List.Add(p);
        return p;
    }

    TPlayer* Payer(const QString& name, const QString& firstName, int id)
    {
        TPlayer* p = AddPlayer(name, gdMen);
        p->FFirstName = firstName;
        p->FID = id;
        return p;
    }

    QStringList Order() const
    {
        QStringList order;
        // A payment without a player is shown by its own ID, since there is no payer to read a
        // name from.
        for (TPayment* p : List)
            order << (p->FPlayer ? QString("%1 #%2").arg(p->FPlayer->LFName()).arg(p->FPlayer->FID)
                                 : QString("club payment %1").arg(p->FID));
        return order;
    }

    TPaymentList List;
};

TEST_F(PaymentsTest, NewPaymentsHaveTheirOwnGuidThatIsFoundInAnyCase)
{
    TPayment* first = T->Payments->Add();
    TPayment* second = T->Payments->Add();
    const QRegularExpression registryForm("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$");
    EXPECT_TRUE(registryForm.match(first->FGUID).hasMatch()) << first->FGUID.toStdString();
    EXPECT_NE(first->FGUID, second->FGUID);
    EXPECT_EQ(T->Payments->ItemByGUID(second->FGUID.toLower()), second);
    EXPECT_EQ(T->Payments->ItemByGUID(first->FGUID), first);
    EXPECT_EQ(T->Payments->ItemByGUID("{00000000-0000-0000-0000-000000000000}"), nullptr);

    TPayment* unnamed = T->Payments->Add();
    // Gives the collection a payment whose GUID equals the empty key, so the look-up must reject
    // that key and not merely fail to find a match.
    unnamed->FGUID.clear();
    EXPECT_EQ(T->Payments->ItemByGUID(QString()), nullptr);
}

TEST_F(PaymentsTest, TotalsAddTheStoredAmountsExactly)
{
    EXPECT_EQ(List.Total(), Currency());
    Pay(nullptr, 1010);
    Pay(nullptr, 20);
    EXPECT_EQ(List.Total(), Currency::FromRaw(103000));
    EXPECT_EQ(List.Total().ToString(2), "10.30");

    EXPECT_EQ(T->Expenses->Total(), Currency());
    // In raw units this is 125000 - 30000 + 500 = 95500; the negative amount lowers the total.
    for (int64_t hundredths : {1250, -300, 5}) {
        TIncome* expense = T->Expenses->Add();
        expense->FIncomeType = 1;
        expense->FAmount = Currency::FromRaw(hundredths * 100);
    }
    // Expenses are added as stored; nothing turns their sign.
    EXPECT_EQ(T->Expenses->Total(), Currency::FromRaw(95500));
    T->Incomes->Add()->FAmount = Currency(40);
    EXPECT_EQ(T->Incomes->Total(), Currency(40));
}

// Anna Smith with ID 9 and anna smith with ID 3 count as the same name, so the ID decides and 3
// comes first. Bert's ID of 1 does not help him, because the name is compared before the ID. The
// second payment of smith9 stays a row of its own.
TEST_F(PaymentsTest, SortPlayerNameOrdersEqualNamesByPlayerID)
{
    TPlayer* smith9 = Payer("Smith", "Anna", 9);
    TPlayer* smith3 = Payer("smith", "anna", 3);
    TPlayer* jones = Payer("Jones", "Bob", 12);
    TPlayer* smithB = Payer("Smith", "Bert", 1);
    Pay(smith9, 100);
    Pay(smithB, 100);
    Pay(smith3, 100);
    Pay(jones, 100);
    Pay(smith9, 200);
    List.SortPlayerName();
    EXPECT_EQ(Order(), QStringList({"Jones, Bob #12", "smith, anna #3", "Smith, Anna #9", "Smith, Anna #9",
                                    "Smith, Bert #1"}));
}

TEST_F(PaymentsTest, ClubPaymentsSortAsTheEmptyNameThenByTheirID)
{
    TClub* club = T->Clubs->Add();
    TPlayer* ames = Payer("Ames", "Al", 5);
    Pay(ames, 100);
    Pay(nullptr, 100, 31);
    Pay(nullptr, 100, 30);
    // Setting the club also enters the payment in the club's list. This happens before List is
    // sorted, so that list receives 31 before 30 and needs its own sort.
    for (TPayment* p : List)
        if (!p->FPlayer)
            p->SetClub(club);
    List.SortPlayerName();
    EXPECT_EQ(Order(), QStringList({"club payment 30", "club payment 31", "Ames, Al #5"}));

    // The club's own list holds only club payments, and sorts the same way.
    club->FPayments->SortPlayerName();
    ASSERT_EQ(club->FPayments->Count(), 2);
    EXPECT_EQ(club->FPayments->GetPayment(0)->FID, 30);
    EXPECT_EQ(club->FPayments->GetPayment(1)->FID, 31);
}

} // namespace
