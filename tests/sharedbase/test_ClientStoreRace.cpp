// Storing a client while another copy of the program holds the same row.
// These cases race two connections: CTest runs them alone, so that the other
// copy's next transaction follows its commit before the program retries.
#include "ClientPanel.h"
#include "test_ClientProgram.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <chrono>
#include <future>
#include <thread>

namespace {

// The other copy in the middle of storing the client: each of its
// transactions changes the row and holds it for `hold`, then commits; the
// next one begins a moment later. Begun at once, it would take the row
// before the engine woke the program's waiting read, so the program would
// wait through both and find the row free when it tried once more.
class OtherCopyStoring {
public:
    OtherCopyStoring(const QString& path, int transactions, std::chrono::milliseconds hold) {
        std::promise<void> holding;
        started_ = holding.get_future();
        thread_ = std::thread([=, holding = std::move(holding)]() mutable {
            TIBDatabase db;
            db.DatabaseName = path;
            db.Open();
            for (int i = 0; i < transactions; ++i) {
                db.Sql().transaction();
                QSqlQuery q(db.Sql());
                q.exec(QStringLiteral("UPDATE CLIENTS SET CITY = CITY WHERE CODE_CLIENT = 'Z60'"));
                if (i == 0)
                    holding.set_value();
                std::this_thread::sleep_for(hold);
                db.Sql().commit();
                // Well within the program's pause before it tries again.
                std::this_thread::sleep_for(std::chrono::milliseconds(60));
            }
        });
        started_.wait();
    }
    ~OtherCopyStoring() { thread_.join(); }

private:
    std::future<void> started_;
    std::thread thread_;
};

class ClientStoreRace : public ClientProgram {
protected:
    void SetUp() override {
        ClientProgram::SetUp();
        p = form->Panel<TClientPanel>();
        openRegisterOfTwo();
        form->Panel<TClientPanel>()->EditButtonClick();
        p->NameEdit->setText(QStringLiteral("Anne"));
    }

    TClientPanel* p = nullptr;
};

} // namespace

TEST_F(ClientStoreRace, AStoreAtTheSameMomentIsTriedOnceMore) {
    testing::internal::CaptureStderr();
    {
        OtherCopyStoring other(basePath(), 1, std::chrono::milliseconds(1500));
        form->Panel<TClientPanel>()->AcceptButtonClick();
    }
    const std::string details = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(details.find("trying once more"), std::string::npos) << details;
    EXPECT_EQ(clients(basePath()), QStringList({"Z60=Anne", "Z61=Boris"}));
    EXPECT_TRUE(p->CorrectPanel->isHidden());
}

TEST_F(ClientStoreRace, AStoreLockedTwiceIsReportedInPlainWords) {
    testing::internal::CaptureStderr();
    {
        OtherCopyStoring other(basePath(), 2, std::chrono::milliseconds(1500));
        form->Panel<TClientPanel>()->AcceptButtonClick();
    }
    const std::string details = testing::internal::GetCapturedStderr();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(
        dialogs.shown[0].text,
        QStringLiteral("The client could not be saved: another copy of the program was changing the same "
                       "data at that moment; please try again."));
    EXPECT_NE(details.find("update conflicts"), std::string::npos) << details;
    EXPECT_EQ(clients(basePath()), QStringList({"Z60=Anna", "Z61=Boris"}));
    EXPECT_FALSE(p->CorrectPanel->isHidden());
    EXPECT_EQ(p->NameEdit->text(), QStringLiteral("Anne"));
}
