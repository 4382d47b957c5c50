// A client card saved while the disk has no room left for the database.
#include "ClientPanel.h"
#include "ClientUnit.h"
#include "EngineFullDisk.h"
#include "test_ClientProgram.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>

namespace {

// A JPEG of noise: it does not compress, so the database needs new pages for it.
QByteArray noisePhoto() {
    // Each scanline is filled with random 32-bit words, so even at quality 95 the JPEG stays
    // large; QBuffer writes the encoded bytes straight into the returned array.
    QImage image(600, 600, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), image.width());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// The dialog text is compared whole, so any change to the program's wording must be matched here.
const QString NoRoom =
    QStringLiteral("The client could not be saved: there is no room left on the disk for the "
                   "database; free some space and try again.");

} // namespace

class ClientUnitFullDisk : public ClientProgram {
protected:
    // The base setup runs first so that form exists before its panel is taken. photo keeps the
    // path that WriteFile returns for the noise image in the home folder.
    void SetUp() override {
        ClientProgram::SetUp();
        p = form->Panel<TClientPanel>();
        openProgramDatabase();
        photo = WriteFile(home.File(QStringLiteral("photo.jpg")), noisePhoto());
    }

    // Fills every field that storedClients reads back, so a saved row shows whether the panel's
    // input reached the database.
    void typeClient(const QString& name) {
        p->NameEdit->setText(name);
        p->SurNameEdit->setText(QStringLiteral("Tamm"));
        p->BirthDateEdit->setDate(QDate(1979, 3, 14));
        p->SexBox->setCurrentIndex(1);
        p->CityEdit->setText(QStringLiteral("Tartu"));
        p->CommentMemo->setPlainText(QStringLiteral("Sleeps badly."));
    }

    // One string per row, ordered by code, with TRIM so the code compares without padding. The
    // last column is the photo's length in bytes, which shows whether a photo was stored.
    QStringList storedClients() {
        return exec(basePath(),
                    QStringLiteral("SELECT TRIM(CODE_CLIENT), NAME, CITY, COMMENT, OCTET_LENGTH(FOTO) "
                                   "FROM CLIENTS ORDER BY CODE_CLIENT"));
    }

    TClientPanel* p = nullptr;
    QString photo;
};

TEST_F(ClientUnitFullDisk, ASaveTheDiskRefusesSaysSoKeepsTheStoredClientsAndTheInputForAnotherTry) {
    form->Panel<TClientPanel>()->NewButtonClick();
    typeClient(QStringLiteral("Anna"));
    form->Panel<TClientPanel>()->AcceptButtonClick();
    // Its push is done before the disk fills.
    WaitForUniformPush();
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(u'\n').toStdString();
    const QStringList before = storedClients();
    ASSERT_EQ(before, QStringList{QStringLiteral("Z60|Anna|Tartu|Sleeps badly.|1")});

    // From here until Free, the database has no room for the new pages a photo needs.
    EngineFullDisk full(module->IBDatabase1->Sql());
    // A new client with a photo.
    form->Panel<TClientPanel>()->NewButtonClick();
    typeClient(QStringLiteral("Berta"));
    ASSERT_TRUE(LoadPhotoFile(photo));
    form->Panel<TClientPanel>()->AcceptButtonClick();
    // The count of dialogs is cumulative over the test, so the second refusal below expects 2.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Error);
    EXPECT_EQ(dialogs.shown[0].text, NoRoom);
    EXPECT_FALSE(p->CorrectPanel->isHidden()) << "the input stays for another try";
    EXPECT_EQ(p->NameEdit->text(), QStringLiteral("Berta"));
    // Cancel drops Berta's input so that the edit starts from the stored client.
    form->Panel<TClientPanel>()->CanselButtonClick();

    // The stored client edited: another town and a photo.
    ASSERT_TRUE(module->ClientsTable->Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z60")));
    form->Panel<TClientPanel>()->EditButtonClick();
    p->CityEdit->setText(QStringLiteral("Narva"));
    ASSERT_TRUE(LoadPhotoFile(photo));
    form->Panel<TClientPanel>()->AcceptButtonClick();
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].text, NoRoom);
    EXPECT_FALSE(p->CorrectPanel->isHidden());
    EXPECT_EQ(p->CityEdit->text(), QStringLiteral("Narva"));

    full.Free();
    // Neither refused save left a partial row or changed Anna.
    EXPECT_EQ(storedClients(), before);
    // With room again the same input is saved.
    form->Panel<TClientPanel>()->AcceptButtonClick();
    EXPECT_EQ(dialogs.shown.size(), 2) << dialogs.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(p->CorrectPanel->isHidden());
    // The stored length equals the photo file's size, so the whole photo was written along with
    // the new town.
    EXPECT_EQ(storedClients(), QStringList{QStringLiteral("Z60|Anna|Narva|Sleeps badly.|") +
                                           QString::number(ReadFile(photo).size())});
}
