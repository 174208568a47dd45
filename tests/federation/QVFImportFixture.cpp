/*
 * Turns a contract tree into XML text in the shape of a tournament file. TournamentFile makes the
 * document and its root element, then WriteContract walks the tree depth first and adds a child
 * node for each specified element. FileName settles the name of that child, and the element's type
 * settles whether it gets text or further children.
 */
#include "tests/federation/QVFImportFixture.h"

#include "foundation/SimpleXML.h"

namespace qvf_fixture {
namespace {

// The file spells a few elements otherwise than the service; the import reads either spelling.
QString FileName(const QString& name)
{
    if (name == QLatin1String("Drawsheets"))
        return QStringLiteral("DrawSheets");
    if (name == QLatin1String("PrizeMoneyCurrencyTypeId"))
        return QStringLiteral("PrizeMoneyCurrencyTypeID");
    if (name == QLatin1String("SectionId"))
        return QStringLiteral("SectionID");
    return name;
}

void WriteContract(const TContract& contract, TXMLNode* node)
{
    const TContractType& type = contract.Type();
    for (size_t i = 0; i < type.Elements.size(); ++i) {
        const TElementType& element = type.Elements[i];
        // Values are found by position: the index of an element in the type's list is also the
        // index of its value.
        const TContract::TValue& value = contract.Value(int(i));
        if (!value.Specified)
            continue;
        TXMLNode* child = node->Nodes().Add(FileName(QLatin1String(element.Name)));
        switch (element.Type) {
        case TXsdType::Contract:
            // The child is added before this test, so a specified but null object still leaves an
            // empty element.
            if (value.Object)
                WriteContract(*value.Object, child);
            break;
        case TXsdType::ContractArray:
            for (const auto& item : value.Items)
                WriteContract(*item, child->Nodes().Add(QLatin1String(item->Type().Name) + QStringLiteral("V1")));
            break;
        case TXsdType::Boolean:
            child->SetText(value.Number != 0 ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        case TXsdType::Int:
        case TXsdType::Short:
        case TXsdType::Byte:
            child->SetText(QString::number(value.Number));
            break;
        default:
            // A type without a case above is written from Text as stored; its Number is ignored.
            child->SetText(value.Text);
            break;
        }
    }
}

} // namespace

QString TournamentFile(const TContract& package)
{
    TSimpleXML document;
    TXMLNode* root = document.Document()->Nodes().Add(QStringLiteral("TournamentPackageDataContractV1"));
    WriteContract(package, root);
    return document.AsString();
}

} // namespace qvf_fixture
