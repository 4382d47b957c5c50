// The symptom answers of the Ryodoraku page's test: a set of states for each
// point, stored in SYMPTOMS with the client and the test and read back from it.
#include "Ridoraku.h"

#include "DataUnit.h"
#include "IniFile.h"
#include "RidorakuPage.h"

using namespace RidorakuPage;

// Fills the names of all 24 points from the points file, sections "1" to "24", key "name" (empty
// when missing); the three state strings start empty, which BuildSymptomData writes as "%".
void InitSymptomInfo() {
    const TMemIniFile points(pointsPath());
    for (int k = 0; k < 24; ++k)
        SymptInfo[k] = {
            points.ReadString(QString::number(k + 1), QStringLiteral("name"), QString()), {}, {}, {}};
}

void ResetSymptomStates() {
    // Every list of every point becomes "0&", so the next save writes "0&0&0&" for each point
    // rather than "%%%".
    for (TSymptInfo& info : SymptInfo)
        info.firstStates = info.secondStates = info.otherStates = QStringLiteral("0&");
}

bool FindSymptomRow(const QString& client, const QString& code) {
    TIBTable* symptoms = DataModule2->SymptomTable;
    // The filter and the cursor on the first match stay in place after the call: SaveSymptoms
    // edits that row and LoadSymptoms reads DATA from it.
    symptoms->SetFilter(TFilter::SameText(QStringLiteral("CODE_CLIENT"), client)
                            .And(TFilter::Equal(QStringLiteral("CODE_TEST"), code)));
    symptoms->SetFiltered(true);
    symptoms->First();
    return !symptoms->Eof() && !symptoms->IsEmpty();
}

void SaveSymptoms() {
    if (!shownTestCode.isValid() || shownClient.isEmpty())
        return;
    TDataModule2* dm = DataModule2;
    TIBTable* symptoms = dm->SymptomTable;
    const QString code = shownTestCode.toString();
    // One row per client and test: the found row is overwritten, otherwise a new one is appended.
    if (FindSymptomRow(shownClient, code))
        symptoms->Edit();
    else
        symptoms->Append();
    symptoms->FieldByName(QStringLiteral("CODE_CLIENT")).SetAsString(shownClient);
    symptoms->FieldByName(QStringLiteral("CODE_TEST")).SetAsString(code);
    symptoms->FieldByName(QStringLiteral("DATA")).SetAsString(BuildSymptomData(SymptInfo));
    symptoms->Post();
    // CommitRetaining commits the post but keeps the transaction open for the table's later edits.
    dm->IBTransaction1->CommitRetaining();
}

void LoadSymptoms() {
    // SelectTestByDate runs first so that ChosenTestCode gives the test of the chosen date; with
    // no stored row, SymptInfo keeps what it held.
    SelectTestByDate();
    const QVariant code = ChosenTestCode();
    const QString client = clientCode();
    if (!code.isValid() || client.isEmpty() || !FindSymptomRow(client, code.toString()))
        return;
    ParseSymptomData(DataModule2->SymptomTable->FieldByName(QStringLiteral("DATA")).AsString(), SymptInfo);
}
