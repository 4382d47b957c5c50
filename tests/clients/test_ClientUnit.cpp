/*
 * Drives the client editing panel and the clients table below it through the program's own button
 * handlers, then checks the database, the shared uniform base, Options.INI and the panel's labels.
 * ClientUnitTest opens the program database; typeClient fills every field with valid values, and
 * newClient wraps New, typing and Accept, then waits for the push to the shared base. Each test
 * follows the panel's order: New or Edit opens the editing panel, the fields are set, and Accept
 * or Cancel closes it. Rows are read back over a separate connection or with exec, whose rows come
 * back as column values joined by "|". Fixtures built on ClientProgram seed files or rows before
 * the database is opened, because the program reads them on opening.
 */
#include "AnatomyBinding.h"
#include "AnatomyInterface.h"
#include "ClientCode.h"
#include "ClientPanel.h"
#include "ClientPhoto.h"
#include "ClientUnit.h"
#include "FullDisk.h"
#include "IniFile.h"
#include "OpenPointPanel.h"
#include "ULocalization.h"
#include "test_ClientProgram.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// A real JPEG file's bytes, with a comment segment an encoder would drop:
// a stored photo must keep the file's bytes exactly.
QByteArray jpegBytes(QColor colour = Qt::darkCyan) {
    // 320 by 400 pixels at quality 90 gives a small but genuine JPEG.
    QImage image(320, 400, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    // The explicit length 18 keeps the embedded zero byte, at which a plain C string would end.
    const QByteArray comment("\xFF\xFE\x00\x10kept as it was", 18);
    // The segment goes right after the first two bytes, so everything after it is the encoder's
    // output unchanged.
    return bytes.left(2) + comment + bytes.mid(2);
}

} // namespace

class ClientUnitTest : public ClientProgram {
protected:
    void SetUp() override {
        ClientProgram::SetUp();
        p = form->Panel<TClientPanel>();
        openProgramDatabase();
    }

    // The editing panel filled with a valid client.
    void typeClient(const QString& name, const QString& surname) {
        p->NameEdit->setText(name);
        p->SurNameEdit->setText(surname);
        p->BirthDateEdit->setDate(QDate(1979, 3, 14));
        p->SexBox->setCurrentIndex(1);
        // The height keeps its leading blank. The stored row shows it is written as typed.
        p->HeightEdit->setText(QStringLiteral(" 175"));
        p->WidthEdit->setText(QStringLiteral("68"));
        p->CityEdit->setText(QStringLiteral("Tartu"));
        p->AdressEdit->setText(QStringLiteral("Main street 1"));
        p->HomePhoneEdit->setText(QStringLiteral("555-0101"));
        p->WorkPhoneEdit->setText(QStringLiteral("555-0202"));
        p->CellPhoneEdit->setText(QStringLiteral("555-0303"));
        // Index 1 is the messenger the card shows as "ICQ". Index 1 of SexBox shows as "Female".
        p->MessengerBox->setCurrentIndex(1);
        p->MessengerEdit->setText(QStringLiteral("77123"));
        // The trailing blanks and newline are stored as typed. The card shows the comment trimmed.
        p->CommentMemo->setPlainText(QStringLiteral("Sleeps badly.  \n"));
    }

    QString newClient(const QString& name, const QString& surname = QStringLiteral("Tamm")) {
        form->Panel<TClientPanel>()->NewButtonClick();
        typeClient(name, surname);
        form->Panel<TClientPanel>()->AcceptButtonClick();
        // The push that follows the save is done too.
        WaitForUniformPush();
        // The code of the current row, which after Accept is the client just stored.
        return module->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
    }

    QByteArray storedPhoto(const QString& code) {
        // A connection of its own reads what was committed, not what the program's table holds.
        TIBDatabase db;
        db.DatabaseName = basePath();
        db.Open();
        QSqlQuery q(db.Sql());
        q.prepare(QStringLiteral("SELECT FOTO FROM CLIENTS WHERE CODE_CLIENT = ?"));
        q.addBindValue(code);
        q.exec();
        // "missing" marks an absent row, so it can never equal a stored photo or the "0" of no
        // photo.
        return q.next() ? q.value(0).toByteArray() : QByteArray("missing");
    }

    QString counter() {
        // "none" stands for an absent [Client] Id. A refused input can then be seen to have drawn
        // no code.
        return TIniFile(UserDataFile(QStringLiteral("Options.INI")))
            .ReadString(QStringLiteral("Client"), QStringLiteral("Id"), QStringLiteral("none"));
    }

    TClientPanel* p = nullptr;
};

TEST_F(ClientUnitTest, ANewClientIsStoredShownAndPushed) {
    const QString code = newClient(QStringLiteral("Anna"));
    EXPECT_EQ(code, QStringLiteral("Z60"));
    EXPECT_EQ(counter(), QStringLiteral("1"));
    // The columns come back joined by "|". TEL1 holds the work phone and TEL2 the home phone, and
    // SKYPETYPE holds the messenger index 1.
    EXPECT_EQ(
        exec(basePath(),
             QStringLiteral("SELECT NAME, SURNAME, BIRTHDAY, SEX, HEIGHT, WEIGHT, CITY, TEL1, TEL2, "
                            "TEL3, SKYPE, SKYPETYPE, DATECREATE, COMMENT FROM CLIENTS")),
        QStringList(
            {QStringLiteral("Anna|Tamm|1979-03-14|1| 175|68|Tartu|555-0202|555-0101|555-0303|77123|1|") +
             QDate::currentDate().toString(Qt::ISODate) + QStringLiteral("|Sleeps badly.  \n")}));
    // Without a photo the FOTO column holds "0".
    EXPECT_EQ(storedPhoto(code), QByteArray("0"));
    WaitForUniformPush(); // the push that followed the save
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z60=Anna"}));
    // After saving, the form is back on panel 1, the register, with the list usable again and the
    // card showing the new client.
    EXPECT_EQ(form->PanelId, 1);
    EXPECT_TRUE(p->CorrectPanel->isHidden());
    EXPECT_TRUE(p->ClientsList->isEnabled());
    EXPECT_EQ(p->IDLabel->text(), QStringLiteral("ID : Z60"));
    EXPECT_EQ(p->SexLabel->text(), QStringLiteral("Sex : Female"));
    EXPECT_EQ(p->SkypeLabel->text(), QStringLiteral("ICQ: 77123"));
    EXPECT_EQ(p->CommentText->toPlainText(), QStringLiteral("Sleeps badly."));
    EXPECT_EQ(form->ClientLabel->text(), QStringLiteral("Anna Tamm"));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
}

// The counter in Options.INI, the codes already in use, and the code a new client gets.
struct CodeCase {
    const char* name;
    // The Id written to Options.INI before the database is opened, as text.
    const char* storedId; // nullptr: no [Client] Id
    QStringList localCodes;
    QStringList sharedCodes;
    const char* code;
    const char* nextId;
};

class ClientCodeTest : public ClientProgram, public testing::WithParamInterface<CodeCase> {};

TEST_P(ClientCodeTest, ANewCodeNeverCollides) {
    const CodeCase c = GetParam();
    // The counter and rows are put in place before openProgramDatabase, because code taking reads
    // them from there.
    if (c.storedId)
        TIniFile(UserDataFile(QStringLiteral("Options.INI")))
            .WriteString(QStringLiteral("Client"), QStringLiteral("Id"), QLatin1String(c.storedId));
    for (const QString& code : c.localCodes)
        addClient(basePath(), "CLIENTS", code, QStringLiteral("Local"));
    if (!c.sharedCodes.isEmpty()) {
        makeUniformBase();
        for (const QString& code : c.sharedCodes)
            addClient(uniformPath(), "TABLE1", code, QStringLiteral("Shared"));
    }
    openProgramDatabase();
    EXPECT_EQ(TakeNextClientCode(module->IBDatabase1), QLatin1String(c.code));
    EXPECT_EQ(TIniFile(UserDataFile(QStringLiteral("Options.INI")))
                  .ReadString(QStringLiteral("Client"), QStringLiteral("Id"), QString()),
              QLatin1String(c.nextId));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientCodeTest,
    testing::Values(CodeCase{"FreshCounter", nullptr, {}, {}, "Z60", "1"},
                    CodeCase{"StoredCounter", "41", {}, {}, "Z641", "42"},
                    CodeCase{"PastLocalCodes", "3", {"Z65", "Z61"}, {}, "Z66", "7"},
                    CodeCase{"PastSharedCodes", "3", {"Z62"}, {"Z69"}, "Z610", "11"},
                    CodeCase{"CounterNotANumber", "abc", {"Z62"}, {}, "Z63", "4"},
                    CodeCase{"OtherCodesIgnored", "3", {"Z6", "Z6x", "Z7100", "A61000"}, {}, "Z63", "4"},
                    CodeCase{"CounterAheadStays", "500", {"Z67"}, {}, "Z6500", "501"}),
    [](const auto& info) { return std::string(info.param.name); });

// One faulty input each; the message shown and nothing stored.
struct InputCase {
    const char* name;
    std::function<void(TClientPanel*)> spoil;
    const char* message;
};

class ClientInputTest : public ClientUnitTest, public testing::WithParamInterface<InputCase> {};

TEST_P(ClientInputTest, AFaultyInputIsNamedAndNothingIsStored) {
    form->Panel<TClientPanel>()->NewButtonClick();
    typeClient(QStringLiteral("Anna"), QStringLiteral("Tamm"));
    // Exactly one field is spoiled after typeClient, so the message can only come from that field.
    GetParam().spoil(p);
    form->Panel<TClientPanel>()->AcceptButtonClick();
    // A message key shows its text in the current language; a literal shows as it stands.
    const QString message = QLatin1String(GetParam().message);
    // LocalizedText gives an empty string for text that is not a message key. The literal itself
    // is then expected.
    const QString shown = LocalizedText(message);
    EXPECT_EQ(dialogs.Texts(), QStringList({shown.isEmpty() ? message : shown}));
    EXPECT_TRUE(clients(basePath()).isEmpty());
    EXPECT_FALSE(p->CorrectPanel->isHidden());
    // The panel stays on id 12, the editing panel. The counter is untouched because no code was
    // drawn for the refused client.
    EXPECT_EQ(form->PanelId, 12);
    EXPECT_EQ(counter(), QStringLiteral("none"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientInputTest,
    testing::Values(
        InputCase{"BlankName", [](TClientPanel* p) { p->NameEdit->setText(QStringLiteral("  ")); },
                  "WriteName"},
        InputCase{"BlankSurname", [](TClientPanel* p) { p->SurNameEdit->clear(); }, "WriteSurname"},
        InputCase{"NoBirthDate", [](TClientPanel* p) { p->BirthDateEdit->setDate(EmptyDate()); },
                  "WriteBirthDate"},
        InputCase{"BornToday", [](TClientPanel* p) { p->BirthDateEdit->setDate(QDate::currentDate()); },
                  "WriteBirthDate"},
        InputCase{"BornTomorrow",
                  [](TClientPanel* p) { p->BirthDateEdit->setDate(QDate::currentDate().addDays(1)); },
                  "Not valid birth date"},
        InputCase{"NoSex", [](TClientPanel* p) { p->SexBox->setCurrentIndex(-1); }, "WriteSex"},
        InputCase{"HeightWithLetter", [](TClientPanel* p) { p->HeightEdit->setText(QStringLiteral("17a")); },
                  "HeigthMustBeDigit"},
        InputCase{"WeightWithLetter", [](TClientPanel* p) { p->WidthEdit->setText(QStringLiteral("6,5")); },
                  "WeightMustBeDigit"}),
    [](const auto& info) { return std::string(info.param.name); });

// Height and weight may be empty. Only text with a non-digit is refused.
TEST_F(ClientUnitTest, EmptyHeightAndWeightPass) {
    form->Panel<TClientPanel>()->NewButtonClick();
    typeClient(QStringLiteral("Anna"), QStringLiteral("Tamm"));
    p->HeightEdit->clear();
    p->WidthEdit->clear();
    form->Panel<TClientPanel>()->AcceptButtonClick();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(clients(basePath()), QStringList({"Z60=Anna"}));
}

TEST_F(ClientUnitTest, EditWritesTheRememberedClientEvenAfterAVisitElsewhere) {
    newClient(QStringLiteral("Anna"));
    newClient(QStringLiteral("Boris"));
    // Z61 was stored last, so the cursor is moved back to Z60 before editing.
    ASSERT_TRUE(module->ClientsTable->Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z60")));
    form->Panel<TClientPanel>()->EditButtonClick();
    EXPECT_EQ(p->NameEdit->text(), QStringLiteral("Anna"));
    EXPECT_EQ(p->MessengerEdit->text(), QStringLiteral("77123"));
    // Nothing may change the list or its filter under the open edit.
    for (QWidget* w : {static_cast<QWidget*>(p->ClientsList), static_cast<QWidget*>(p->SearchEdit),
                       static_cast<QWidget*>(p->FilterBirthEdit), static_cast<QWidget*>(p->ReturnImage),
                       static_cast<QWidget*>(p->IdRadio), static_cast<QWidget*>(p->DeleteButton)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    p->NameEdit->setText(QStringLiteral("Anne"));
    // Another panel moves the cursor and the panel id, then the user comes back.
    form->PanelId = 6;
    module->ClientsTable->Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z61"));
    form->PanelId = 1;
    EXPECT_FALSE(p->CorrectPanel->isHidden());
    form->Panel<TClientPanel>()->AcceptButtonClick();
    EXPECT_EQ(clients(basePath()), QStringList({"Z60=Anne", "Z61=Boris"}));
    WaitForUniformPush(); // the push that followed the save
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z60=Anne", "Z61=Boris"}));
    EXPECT_EQ(module->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString(),
              QStringLiteral("Z60"));
    EXPECT_TRUE(p->CorrectPanel->isHidden());
}

TEST_F(ClientUnitTest, CancelStoresNothing) {
    newClient(QStringLiteral("Anna"));
    form->Panel<TClientPanel>()->EditButtonClick();
    p->NameEdit->setText(QStringLiteral("Changed"));
    // Cancel discards the typed name, closes the panel and gives the register back its controls
    // and panel id 1.
    form->Panel<TClientPanel>()->CanselButtonClick();
    EXPECT_EQ(clients(basePath()), QStringList({"Z60=Anna"}));
    EXPECT_TRUE(p->CorrectPanel->isHidden());
    EXPECT_TRUE(p->SearchEdit->isEnabled());
    EXPECT_EQ(form->PanelId, 1);
}

TEST_F(ClientUnitTest, AFailedStoreCancelsTheRowAndSaysWhy) {
    newClient(QStringLiteral("Anna"));
    // The constraint is added after Anna is stored, so only later stores meet it. The table is
    // reopened to work against the changed schema.
    exec(basePath(),
         QStringLiteral("ALTER TABLE CLIENTS ADD CONSTRAINT CK_REFUSED CHECK (NAME <> 'Refused')"));
    module->ClientsTable->Close();
    module->ClientsTable->Open();

    form->Panel<TClientPanel>()->NewButtonClick();
    typeClient(QStringLiteral("Refused"), QStringLiteral("New"));
    form->Panel<TClientPanel>()->AcceptButtonClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Error);
    EXPECT_EQ(
        dialogs.shown[0].text,
        QStringLiteral("The client could not be saved: the database does not accept one of the values."));
    // After the refused insert the table is back in Browse, so no half-made row is left open. The
    // panel keeps the input for another try.
    EXPECT_EQ(module->ClientsTable->GetState(), TDataSet::State::Browse);
    EXPECT_FALSE(p->CorrectPanel->isHidden());
    EXPECT_EQ(p->NameEdit->text(), QStringLiteral("Refused"));

    // The same refusal for an edit of an existing client: a second dialog, Browse again, and Anna
    // unchanged in both bases.
    form->Panel<TClientPanel>()->CanselButtonClick();
    form->Panel<TClientPanel>()->EditButtonClick();
    p->NameEdit->setText(QStringLiteral("Refused"));
    form->Panel<TClientPanel>()->AcceptButtonClick();
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(module->ClientsTable->GetState(), TDataSet::State::Browse);
    EXPECT_EQ(clients(basePath()), QStringList({"Z60=Anna"}));
    WaitForUniformPush(); // the push that followed the save
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z60=Anna"}));
}

TEST_F(ClientUnitTest, APhotoKeepsTheFileBytesExactly) {
    const QByteArray jpeg = jpegBytes();
    const QString file = WriteFile(home.File(QStringLiteral("anna.jpg")), jpeg);
    form->Panel<TClientPanel>()->NewButtonClick();
    typeClient(QStringLiteral("Anna"), QStringLiteral("Tamm"));
    // LoadPhotoFile takes the file into the editing panel's preview, Photo2. The stored bytes must
    // equal the file's, comment segment included.
    ASSERT_TRUE(LoadPhotoFile(file));
    EXPECT_FALSE(p->Photo2->pixmap().isNull());
    form->Panel<TClientPanel>()->AcceptButtonClick();
    const QString code = QStringLiteral("Z60");
    EXPECT_EQ(storedPhoto(code), jpeg);
    EXPECT_FALSE(p->Photo->pixmap().isNull());
    // The card's photo is scaled to fit the label's width in device pixels.
    EXPECT_LE(p->Photo->pixmap().width(), p->Photo->width() * p->Photo->devicePixelRatioF());

    // Editing without touching the photo keeps it; the shared base has it too.
    form->Panel<TClientPanel>()->EditButtonClick();
    p->CityEdit->setText(QStringLiteral("Narva"));
    form->Panel<TClientPanel>()->AcceptButtonClick();
    EXPECT_EQ(storedPhoto(code), jpeg);
    WaitForUniformPush(); // the push that followed the save
    EXPECT_EQ(exec(uniformPath(), QStringLiteral("SELECT OCTET_LENGTH(FOTO) FROM TABLE1")),
              QStringList({QString::number(jpeg.size())}));

    // Clear stores "0" and the card shows no photo.
    form->Panel<TClientPanel>()->EditButtonClick();
    // Clear stores the "0" that marks no photo, and the card's photo label is emptied.
    form->Panel<TClientPanel>()->ClearButtonClick();
    form->Panel<TClientPanel>()->AcceptButtonClick();
    EXPECT_EQ(storedPhoto(code), QByteArray("0"));
    EXPECT_TRUE(p->Photo->pixmap().isNull());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// The open points panel shows the photo of the client the register is on:
// a panel built before the client was stored, one built later, and after the
// cursor moved to a client without a photo and back.
TEST_F(ClientUnitTest, TheOpenPointsPanelShowsTheCurrentClientsPhoto) {
    // The label is taken before any client exists, so the test proves that a panel built early
    // still follows the register.
    const QLabel* before = form->Panel<TOpenPointPanel>()->OpenPointFoto;
    const QString bare = newClient(QStringLiteral("Bert"));
    EXPECT_TRUE(before->pixmap().isNull());
    form->Panel<TClientPanel>()->NewButtonClick();
    typeClient(QStringLiteral("Anna"), QStringLiteral("Tamm"));
    ASSERT_TRUE(LoadPhotoFile(WriteFile(home.File(QStringLiteral("anna.jpg")), jpegBytes())));
    form->Panel<TClientPanel>()->AcceptButtonClick();
    const QString pictured = module->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
    EXPECT_FALSE(before->pixmap().isNull());
    // Moving to the client without a photo must empty the label, and moving back must fill it
    // again.
    LocateClient(form.get(), bare);
    EXPECT_TRUE(before->pixmap().isNull());
    LocateClient(form.get(), pictured);
    EXPECT_FALSE(before->pixmap().isNull());
    // Cleared in an edit: the panel shows none.
    form->Panel<TClientPanel>()->EditButtonClick();
    // Clearing the photo in an edit empties the label after Accept.
    form->Panel<TClientPanel>()->ClearButtonClick();
    form->Panel<TClientPanel>()->AcceptButtonClick();
    EXPECT_TRUE(before->pixmap().isNull());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ClientUnitTest, OnlyAJpegFileCanBeAPhoto) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = home.File(QStringLiteral("photo.jpg"));
    // PNG data under a .jpg name: the file is judged by its content, not its name.
    image.save(png, "PNG");
    form->Panel<TClientPanel>()->NewButtonClick();
    EXPECT_FALSE(LoadPhotoFile(png));
    // Two refusals give two dialogs: the first names JPEG and the file's path, and the second says
    // the missing file cannot be read. No photo path or preview is kept.
    EXPECT_FALSE(LoadPhotoFile(home.File(QStringLiteral("missing.jpg"))));
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("JPEG")));
    EXPECT_TRUE(dialogs.shown[0].text.contains(png));
    EXPECT_TRUE(dialogs.shown[1].text.contains(QStringLiteral("cannot be read")));
    EXPECT_TRUE(form->PhotoPath.isEmpty());
    EXPECT_TRUE(p->Photo2->pixmap().isNull());
}

namespace {

// A JPEG of `size` whose frame header is then made to declare `declared`.
QByteArray jpegDeclaring(QSize size, QSize declared) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    // The first baseline frame marker. The encoder output begins with the start-of-image marker,
    // so the frame marker is never at index 0.
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame > 0 && declared != size) {
        // In the frame header the marker is followed by a two-byte length and a one-byte
        // precision. Bytes 5 to 8 past the marker are the height and then the width, high byte
        // first. 65000 is written as 253 and 232.
        bytes[frame + 5] = char(declared.height() >> 8);
        bytes[frame + 6] = char(declared.height() & 0xFF);
        bytes[frame + 7] = char(declared.width() >> 8);
        bytes[frame + 8] = char(declared.width() & 0xFF);
    }
    return bytes;
}

// A zero size means the bytes could not be decoded as a JPEG.
QSize photoSize(const QByteArray& bytes) {
    QImage image;
    image.loadFromData(bytes, "JPG");
    return image.size();
}

} // namespace

TEST_F(ClientUnitTest, ALargePhotoIsStoredAtASensibleSizeAndAHugeOneIsRefusedAsTooLarge) {
    // A camera's picture with megabytes of trailing bytes is stored scaled
    // down, without them.
    const QByteArray large = jpegDeclaring(QSize(3200, 2000), QSize(3200, 2000)) + QByteArray(3 << 20, 'x');
    form->Panel<TClientPanel>()->NewButtonClick();
    typeClient(QStringLiteral("Anna"), QStringLiteral("Tamm"));
    ASSERT_TRUE(LoadPhotoFile(WriteFile(home.File(QStringLiteral("large.jpg")), large)));
    form->Panel<TClientPanel>()->AcceptButtonClick();
    const QByteArray stored = storedPhoto(QStringLiteral("Z60"));
    EXPECT_LE(stored.size(), StoredPhotoBytes);
    // The height 1000 is 2000 scaled by the factor that brings 3200 down to StoredPhotoSide,
    // keeping the picture's shape.
    EXPECT_EQ(photoSize(stored), QSize(StoredPhotoSide, 1000));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();

    // A picture that declares 65000 x 65000 pixels is said to be too large,
    // not to be no JPEG.
    const QString huge =
        WriteFile(home.File(QStringLiteral("huge.jpg")), jpegDeclaring(QSize(64, 64), QSize(65000, 65000)));
    form->Panel<TClientPanel>()->NewButtonClick();
    // The refusal must say too large, beginning with the localized PhotoTooLarge text and naming
    // the file, rather than calling it no JPEG.
    EXPECT_FALSE(LoadPhotoFile(huge));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(LocalizedText(QStringLiteral("PhotoTooLarge"))))
        << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(dialogs.shown[0].text.contains(huge));
    EXPECT_TRUE(p->Photo2->pixmap().isNull());
}

TEST_F(ClientUnitTest, OnAFullDiskANewClientIsNotStoredAndTheSettingsStayWhole) {
    newClient(QStringLiteral("Anna"));
    const QString options = UserDataFile(QStringLiteral("Options.INI"));
    const QByteArray before = ReadFile(options);
    // Anna's save leaves the dialog list empty. It is cleared anyway so the count below covers
    // only the full-disk attempt.
    dialogs.shown.clear();
    {
        // The full disk lasts only to the end of this block, so the checks after it can read
        // files.
        FullDisk full;
        form->Panel<TClientPanel>()->NewButtonClick();
        typeClient(QStringLiteral("Berta"), QStringLiteral("Kask"));
        form->Panel<TClientPanel>()->AcceptButtonClick();
    }
    // Options.INI keeps its bytes and the counter stays at 1, so the code drawn for the failed
    // client is not used up. The error names the file that was left as it was.
    EXPECT_EQ(ReadFile(options), before);
    EXPECT_EQ(counter(), QStringLiteral("1"));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Error);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("The client could not be saved: The file ")))
        << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("it was left as it was")));
    EXPECT_EQ(clients(basePath()), QStringList({"Z60=Anna"}));
    EXPECT_FALSE(p->CorrectPanel->isHidden()) << "the input stays for another try";
}

// SKYPETYPE as stored and the card's messenger line.
struct MessengerCase {
    const char* name;
    // The stored SKYPETYPE as text, turned into an integer for binding. "none" is what the query
    // below returns for NULL.
    const char* skypeType; // nullptr: NULL
    const char* line;
    int boxIndex;
};

class ClientMessengerTest : public ClientUnitTest, public testing::WithParamInterface<MessengerCase> {};

TEST_P(ClientMessengerTest, TheCardNamesTheMessenger) {
    const MessengerCase c = GetParam();
    // The UPDATE has no WHERE, so it writes the single row added here.
    addClient(basePath(), "CLIENTS", QStringLiteral("Z61"), QStringLiteral("Anna"), QStringLiteral("Tamm"));
    exec(basePath(), QStringLiteral("UPDATE CLIENTS SET SKYPE = 'anna.t', SKYPETYPE = ?"),
         {c.skypeType ? QVariant(QString::fromLatin1(c.skypeType).toInt()) : QVariant()});
    // The table is reopened so the card reads the updated row.
    module->ClientsTable->Close();
    module->ClientsTable->Open();
    EXPECT_EQ(p->SkypeLabel->text(), QLatin1String(c.line));
    form->Panel<TClientPanel>()->EditButtonClick();
    EXPECT_EQ(p->MessengerBox->currentIndex(), c.boxIndex);
    EXPECT_EQ(p->MessengerEdit->text(), QStringLiteral("anna.t"));
    // Accepted as loaded, the client keeps what was stored, no value included.
    form->Panel<TClientPanel>()->AcceptButtonClick();
    EXPECT_TRUE(p->CorrectPanel->isHidden()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    // COALESCE turns NULL into "none", so an unchanged save of NULL, or of -1, can be told apart
    // from a written value.
    EXPECT_EQ(exec(basePath(),
                   QStringLiteral("SELECT COALESCE(CAST(SKYPETYPE AS VARCHAR(11)), 'none') FROM CLIENTS")),
              QStringList({QLatin1String(c.skypeType ? c.skypeType : "none")}));
    EXPECT_EQ(p->SkypeLabel->text(), QLatin1String(c.line));
}

INSTANTIATE_TEST_SUITE_P(Cases, ClientMessengerTest,
                         testing::Values(MessengerCase{"Empty", nullptr, "Skype: anna.t", -1},
                                         MessengerCase{"Skype", "0", "Skype: anna.t", 0},
                                         MessengerCase{"Icq", "1", "ICQ: anna.t", 1},
                                         MessengerCase{"None", "-1", "No messenger", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientUnitTest, AMessengerIdIsTypedOnlyAfterAMessengerIsChosen) {
    form->Panel<TClientPanel>()->NewButtonClick();
    // With no messenger chosen after New, the typed id is dropped. It is kept once the box has a
    // choice.
    p->MessengerEdit->setText(QStringLiteral("typed"));
    EXPECT_TRUE(p->MessengerEdit->text().isEmpty());
    p->MessengerBox->setCurrentIndex(0);
    p->MessengerEdit->setText(QStringLiteral("typed"));
    EXPECT_EQ(p->MessengerEdit->text(), QStringLiteral("typed"));
}

// A stored sex as the card, the editing panel and the 3D viewer's body take
// it, one rule for all three; a client whose sex nobody entered (or whose
// value this program never writes) is shown as neither and gets the man's
// body, and an unchanged save keeps the value.
struct SexCase {
    const char* name;
    // Written into the UPDATE as it stands, so NULL and quoted values can both be stored.
    const char* stored; // SQL literal
    const char* card;
    int item;
    std::int32_t body;
};

class StoredSexTest : public ClientUnitTest, public testing::WithParamInterface<SexCase> {};

TEST_P(StoredSexTest, IsShownAsGivenAndAnUnchangedSaveWritesNothing) {
    const SexCase c = GetParam();
    addClient(basePath(), "CLIENTS", QStringLiteral("Z60"), QStringLiteral("Anna"), QStringLiteral("Tamm"));
    // The row is read with COALESCE, so a NULL sex still gives a comparable row for the unchanged
    // save.
    exec(basePath(), QStringLiteral("UPDATE CLIENTS SET SEX = %1").arg(QLatin1String(c.stored)));
    const QString row =
        QStringLiteral("SELECT COALESCE(SEX, 'null'), NAME, SURNAME, BIRTHDAY, CITY FROM CLIENTS");
    const QStringList before = exec(basePath(), row);
    module->ClientsTable->Close();
    module->ClientsTable->Open();
    FillClientCard();
    EXPECT_EQ(p->SexLabel->text(), QString::fromUtf8(c.card));
    // The viewer reads the column as the Ryodoraku page opens it.
    EXPECT_EQ(AnatomyBodyModel(module->ClientsTable->FieldByName(QStringLiteral("SEX")).AsString()), c.body);

    p->EditButtonClick();
    EXPECT_EQ(p->SexBox->currentIndex(), c.item);
    // Accepting without touching the box must pass even with no sex selected, and must leave every
    // column of the row as it was.
    p->AcceptButtonClick();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(p->CorrectPanel->isHidden());
    EXPECT_EQ(exec(basePath(), row), before);
    EXPECT_EQ(p->SexLabel->text(), QString::fromUtf8(c.card));

    // A sex chosen now is stored.
    p->EditButtonClick();
    // Index 0 is stored as "0" and shows as Male, whatever the row held before.
    p->SexBox->setCurrentIndex(0);
    p->AcceptButtonClick();
    EXPECT_EQ(exec(basePath(), QStringLiteral("SELECT SEX FROM CLIENTS")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(p->SexLabel->text(), QStringLiteral("Sex : Male"));
}

INSTANTIATE_TEST_SUITE_P(Values, StoredSexTest,
                         testing::Values(SexCase{"None", "NULL", "Sex : ", -1, BodyMan},
                                         SexCase{"EmptyText", "''", "Sex : ", -1, BodyMan},
                                         SexCase{"Blanks", "'  '", "Sex : ", -1, BodyMan},
                                         SexCase{"Male", "'0'", "Sex : Male", 0, BodyMan},
                                         SexCase{"Female", "'1'", "Sex : Female", 1, BodyWoman},
                                         SexCase{"FemaleWithBlanks", "' 1 '", "Sex : Female", 1, BodyWoman},
                                         SexCase{"FemaleOfOlderRecords", "'2'", "Sex : Female", 1, BodyWoman},
                                         SexCase{"UnknownNumber", "'3'", "Sex : ", -1, BodyMan},
                                         SexCase{"UnknownWord", "'female'", "Sex : ", -1, BodyMan}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new client still needs a sex; only a stored client without one may keep it so.
TEST_F(ClientUnitTest, ANewClientWithoutSexIsRefusedAfterEditingOneWithout) {
    addClient(basePath(), "CLIENTS", QStringLiteral("Z60"), QStringLiteral("Anna"), QStringLiteral("Tamm"));
    exec(basePath(), QStringLiteral("UPDATE CLIENTS SET SEX = NULL"));
    module->ClientsTable->Close();
    module->ClientsTable->Open();
    // Editing a client without a sex and cancelling must not leave the new client's check relaxed.
    p->EditButtonClick();
    p->CanselButtonClick();
    p->NewButtonClick();
    typeClient(QStringLiteral("Boris"), QStringLiteral("Kask"));
    p->SexBox->setCurrentIndex(-1);
    p->AcceptButtonClick();
    const QString said = LocalizedText(QStringLiteral("WriteSex"));
    EXPECT_EQ(dialogs.Texts(), QStringList{said.isEmpty() ? QStringLiteral("WriteSex") : said});
    EXPECT_EQ(clients(basePath()), QStringList({"Z60=Anna"}));
}

TEST_F(ClientUnitTest, DeleteAsksFirstThenRemovesTheClientEverywhere) {
    newClient(QStringLiteral("Anna"));
    newClient(QStringLiteral("Boris"));
    ASSERT_TRUE(module->ClientsTable->Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z60")));

    // With No the question's default button, nothing is deleted. The question names the client by
    // code and full name.
    dialogs.Queue(QMessageBox::No);
    form->Panel<TClientPanel>()->DeleteButtonClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Do you really want to delete this client")));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Z60  Anna Tamm")));
    EXPECT_EQ(dialogs.shown[0].defaultButton, QMessageBox::No);
    EXPECT_EQ(clients(basePath()).size(), 2);

    dialogs.Queue(QMessageBox::Yes);
    form->Panel<TClientPanel>()->DeleteButtonClick();
    // The deletion reaches the shared base on the push thread, so the shared base is read only
    // after the wait.
    WaitForUniformPush(); // the deletion reaches the shared base on the push thread
    EXPECT_EQ(clients(basePath()), QStringList({"Z61=Boris"}));
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z61=Boris"}));
    EXPECT_EQ(p->NameLabel->text(), QStringLiteral("Name : Boris"));

    dialogs.Queue(QMessageBox::Yes);
    // Deleting the last client leaves the card with bare captions and "No messenger", and the
    // form's client label empty.
    form->Panel<TClientPanel>()->DeleteButtonClick();
    EXPECT_TRUE(clients(basePath()).isEmpty());
    EXPECT_EQ(p->NameLabel->text(), QStringLiteral("Name :"));
    EXPECT_EQ(p->SkypeLabel->text(), QStringLiteral("No messenger"));
    EXPECT_TRUE(form->ClientLabel->text().isEmpty());

    form->Panel<TClientPanel>()
        ->DeleteButtonClick(); // nothing left: no question, nothing done, and the user is told
    // The fourth dialog is the refusal. The empty register asks no question first.
    ASSERT_EQ(dialogs.shown.size(), 4);
    EXPECT_EQ(dialogs.shown[3].text, QStringLiteral("No client is chosen. Pick a client in the list first."));
}

// The question before a deletion says how many tests go as a practitioner
// would write it, in the count form each language needs.
TEST_F(ClientUnitTest, TheDeleteQuestionSaysTheTestsInTheLanguagesCountForm) {
    struct Case {
        const char* language;
        int tests;
        const char* text;
    };
    const Case cases[] = {
        {"English", 0, "0 tests of this client are deleted with it, and so are"},
        {"English", 1, "1 test of this client is deleted with it, and so are"},
        {"English", 3, "3 tests of this client are deleted with it, and so are"},
        {"English", 21, "21 tests of this client are deleted with it, and so are"},
        {"Russian", 0, "будут удалены 0 его тестов,"},
        {"Russian", 1, "будет удалён 1 его тест,"},
        {"Russian", 2, "будут удалены 2 его теста,"},
        {"Russian", 4, "будут удалены 4 его теста,"},
        {"Russian", 5, "будут удалены 5 его тестов,"},
        {"Russian", 11, "будут удалены 11 его тестов,"},
        {"Russian", 12, "будут удалены 12 его тестов,"},
        {"Russian", 14, "будут удалены 14 его тестов,"},
        {"Russian", 21, "будет удалён 21 его тест,"},
        {"Russian", 22, "будут удалены 22 его теста,"},
        {"Russian", 25, "будут удалены 25 его тестов,"},
        {"Russian", 101, "будет удалён 101 его тест,"},
        {"Russian", 111, "будут удалены 111 его тестов,"},
        {"Russian", 112, "будут удалены 112 его тестов,"},
        {"Russian", 1004, "будут удалены 1004 его теста,"},
    };
    // The language is switched per case and restored at the end, so later tests run in the
    // language they began with.
    const QString before = CurrentLanguage();
    for (const Case& c : cases) {
        SetCurrentLanguage(QLatin1String(c.language));
        const QString text = DeletedTestsText(c.tests);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text)))
            << c.language << " " << c.tests << ": " << text.toStdString();
    }
    SetCurrentLanguage(before);
}

// A search field (the index of its radio button), the typed text, and the clients it finds.
struct SearchCase {
    const char* name;
    int radio;
    const char* text;
    QStringList codes;
};

class ClientSearchTest : public ClientUnitTest, public testing::WithParamInterface<SearchCase> {
protected:
    void SetUp() override {
        ClientUnitTest::SetUp();
        // The names carry a quote, a percent sign and an underscore, so the search must take them
        // as plain characters. Z62's lower-case surname and city test that case is ignored.
        const char* rows[][10] = {
            // code, name, surname, city, adress, adress2, tel1, tel2, tel3, mail
            {"Z61", "O'Brien", "Smith", "Tallinn", "Pikk 1", "Old town", "111", "222", "333", "ob@x.ee"},
            {"Z62", "100% Natural", "smithson", "tartu", "Old road", "", "2221", "", "", "nat@x.ee"},
            {"Z63", "100 Natural", "Kask", "Narva", "", "", "", "", "", ""},
            {"Z64", "A_b", "Kuusk", "", "", "", "", "", "", ""},
            {"Z65", "Ab", "Mets", "", "", "", "", "", "", ""},
            {"Z66", "anna", "Saar", "", "", "", "", "", "", ""},
            {"Z67", "Anna-Maria", "Tamm", "", "", "", "", "", "", ""},
            {"Z610", "Zed", "Oja", "", "", "", "", "", "4222", ""},
        };
        for (const auto& r : rows) {
            QVariantList binds;
            for (const char* v : r)
                binds << QString::fromUtf8(v);
            // The ten texts are bound in order. The birth date is bound last, and only Z63 gets
            // the date the filter is later set to. FOTO "0" means no photo.
            exec(basePath(),
                 QStringLiteral(
                     "INSERT INTO CLIENTS (CODE_CLIENT, NAME, SURNAME, CITY, ADRESS, ADRESS2, TEL1, TEL2, "
                     "TEL3, E_MAIL, BIRTHDAY, FOTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0')"),
                 binds << QDate(r[0] == QLatin1String("Z63") ? 1990 : 1980, 4, 2));
        }
        // The table is reopened so the program sees the inserted rows.
        module->ClientsTable->Close();
        module->ClientsTable->Open();
    }

    QStringList listed() {
        QStringList codes;
        // Walks the whole filtered table from its first row. The codes are sorted so the
        // expectations do not depend on the list's order.
        for (module->ClientsTable->First(); !module->ClientsTable->Eof(); module->ClientsTable->Next())
            codes << module->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
        codes.sort();
        return codes;
    }
};

TEST_P(ClientSearchTest, TheTypedTextMatchesItselfFromTheStartIgnoringCase) {
    const SearchCase c = GetParam();
    // SearchRadios lists the fields in order: 0 code, 1 name, 2 surname, 3 birth date, 4 city, 5
    // address, 6 phone, 7 mail.
    QRadioButton* radio = p->SearchRadios().at(c.radio);
    radio->setChecked(true);
    // setChecked does not emit clicked, so the handler that switches the search field is called
    // directly.
    form->Panel<TClientPanel>()->IdRadioClick(radio);
    p->SearchEdit->setText(QString::fromUtf8(c.text));
    // The date is set in every case; only the birth date field reads it.
    p->FilterBirthEdit->setDate(QDate(1990, 4, 2));
    form->Panel<TClientPanel>()->SearchButtonClick();
    EXPECT_EQ(listed(), c.codes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ClientSearchTest,
    testing::Values(SearchCase{"Quote", 1, "o'", {"Z61"}}, SearchCase{"Percent", 1, "100%", {"Z62"}},
                    SearchCase{"PercentAlone", 1, "%", {}}, SearchCase{"Underscore", 1, "a_", {"Z64"}},
                    SearchCase{"CaseIgnored", 1, "AN", {"Z66", "Z67"}},
                    SearchCase{"Surname", 2, "smith", {"Z61", "Z62"}},
                    SearchCase{"Code", 0, "z61", {"Z61", "Z610"}}, SearchCase{"BirthDate", 3, "", {"Z63"}},
                    SearchCase{"City", 4, "TA", {"Z61", "Z62"}},
                    SearchCase{"AddressStartOrSecondLine", 5, "old", {"Z61", "Z62"}},
                    SearchCase{"SecondLineAnywhere", 5, "TOWN", {"Z61"}},
                    SearchCase{"FirstLineFromItsStart", 5, "road", {}},
                    SearchCase{"AnyPhone", 6, "222", {"Z61", "Z62"}}, SearchCase{"Mail", 7, "OB@", {"Z61"}},
                    SearchCase{"SqlInText", 1, "' OR 1=1 --", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientSearchTest, ReturnOrCtrlSSearchesTheReturnImageShowsAllAgainAndEmptiesTheBox) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    p->NameRadio->setChecked(true);
    p->SearchEdit->setFocus();
    QTest::keyClicks(p->SearchEdit, QStringLiteral("ANNA"));
    // Typing alone does not filter; all eight clients stay listed until Return.
    EXPECT_EQ(listed().size(), 8);
    QTest::keyClick(p->SearchEdit, Qt::Key_Return);
    EXPECT_EQ(listed(), QStringList({"Z66", "Z67"}));
    QTest::mouseClick(p->ReturnImage, Qt::LeftButton);
    EXPECT_EQ(listed().size(), 8);
    EXPECT_TRUE(p->SearchEdit->text().isEmpty());

    QTest::keyClicks(p->SearchEdit, QStringLiteral("anna"));
    // Ctrl+S searches like Return.
    QTest::keyClick(p->SearchEdit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(listed(), QStringList({"Z66", "Z67"}));
    form->Panel<TClientPanel>()->ReturnImageClick();
    EXPECT_EQ(listed().size(), 8);
    EXPECT_TRUE(p->SearchEdit->text().isEmpty());
    // With no field chosen the last search comes back.
    p->NameRadio->setAutoExclusive(false);
    p->NameRadio->setChecked(false);
    // With no field chosen, the previous search, name "anna", is applied again.
    form->Panel<TClientPanel>()->SearchButtonClick();
    EXPECT_EQ(listed(), QStringList({"Z66", "Z67"}));
}

TEST_F(ClientSearchTest, TheBirthDateFieldTakesTheDateEdit) {
    form->Panel<TClientPanel>()->IdRadioClick(p->BirthRadio);
    // The birth date field swaps the text box for the date edit, and any other field swaps them
    // back.
    EXPECT_FALSE(p->FilterBirthEdit->isHidden());
    EXPECT_TRUE(p->SearchEdit->isHidden());
    form->Panel<TClientPanel>()->IdRadioClick(p->CityRadio);
    EXPECT_TRUE(p->FilterBirthEdit->isHidden());
    EXPECT_FALSE(p->SearchEdit->isHidden());
}

TEST_F(ClientSearchTest, TheSearchTextIsNoLongerThanTheWidestSearchedColumn) {
    // The widest of the columns the eight fields search, as the schema has it.
    const QStringList widths =
        exec(basePath(), QStringLiteral("SELECT MAX(F.RDB$CHARACTER_LENGTH) FROM RDB$RELATION_FIELDS R "
                                        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                        "WHERE R.RDB$RELATION_NAME = 'CLIENTS' AND TRIM(R.RDB$FIELD_NAME) IN "
                                        "('CODE_CLIENT', 'NAME', 'SURNAME', 'CITY', 'ADRESS', 'ADRESS2', "
                                        "'TEL1', 'TEL2', 'TEL3', 'E_MAIL')"));
    ASSERT_EQ(widths.size(), 1);
    // The search box's limit must equal that widest column.
    EXPECT_EQ(p->SearchEdit->maxLength(), widths[0].toInt());

    // A pasted page of text is cut to that length, and every field searches it without an error.
    p->SearchEdit->setText(QStringLiteral("Anna").repeated(500));
    EXPECT_EQ(p->SearchEdit->text().size(), widths[0].toInt());
    for (QRadioButton* radio : p->SearchRadios()) {
        // The birth date field searches the date edit, not the text, so it is skipped.
        if (radio == p->BirthRadio)
            continue;
        radio->setChecked(true);
        // Every text field must search the cut text without an error and find nobody.
        EXPECT_NO_THROW(form->Panel<TClientPanel>()->SearchButtonClick())
            << radio->objectName().toStdString();
        EXPECT_EQ(listed(), QStringList()) << radio->objectName().toStdString();
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}
