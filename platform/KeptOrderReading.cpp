#include "KeptOrderReading.h"

#include "Database.h"
#include "Filter.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

std::unique_ptr<KeptRowOrder> ReadKeptRowOrder(QSqlDatabase& db, const KeptOrderSource& source,
                                               const std::atomic<bool>* cancel) {
    auto order = std::make_unique<KeptRowOrder>();
    order->Select = source.Select;
    order->Binds = source.Binds;
    order->Column = source.Column;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The key as text of its own length: as CHAR it comes padded to four
    // bytes a character, and every row's key would be decoded and trimmed.
    if (!q.prepare(QStringLiteral("SELECT S.%1, CAST(S.%2 AS VARCHAR(36)) FROM (%3) S")
                       .arg(QuoteIdentifier(source.Field), source.KeyColumn, source.Select)))
        RaiseDatabaseError(QStringLiteral("Cannot read"), q.lastError());
    for (const QVariant& v : source.Binds)
        q.addBindValue(v);
    if (!q.exec())
        RaiseDatabaseError(QStringLiteral("Cannot read"), q.lastError());
    while (q.next()) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return nullptr;
        order->Append(q.value(1).toString().trimmed(), q.value(0));
    }
    order->Squeeze();
    return order;
}

KeptOrderReading::KeptOrderReading(const TIBDatabase& db, KeptOrderSource source) : source_(std::move(source)) {
    // The connection's settings are copied here, on the data set's thread;
    // the reading thread makes, uses and removes a connection of its own.
    struct Settings {
        QString database, user, password, characterSet;
    } settings{db.DatabaseName, db.UserName, db.Password, db.CharacterSet};
    thread_ = std::thread([this, settings] {
        try {
            TIBDatabase connection;
            connection.DatabaseName = settings.database;
            connection.UserName = settings.user;
            connection.Password = settings.password;
            connection.CharacterSet = settings.characterSet;
            connection.Open();
            order_ = ReadKeptRowOrder(connection.Sql(), source_, &cancel_);
        } catch (...) {
            // The data set reads the order itself, and says why it cannot.
            order_.reset();
        }
        done_.store(true, std::memory_order_release);
    });
}

KeptOrderReading::~KeptOrderReading() {
    cancel_ = true;
    if (thread_.joinable())
        thread_.join();
}

void KeptOrderReading::Inserted(const QString& key, const QVariant& value) {
    changes_.push_back({Kind::Inserted, key, value});
}

void KeptOrderReading::Changed(const QString& key, const QVariant& value) {
    changes_.push_back({Kind::Changed, key, value});
}

void KeptOrderReading::Removed(const QString& key) {
    changes_.push_back({Kind::Removed, key, QVariant()});
}

std::unique_ptr<KeptRowOrder> KeptOrderReading::Take() {
    if (thread_.joinable())
        thread_.join();
    std::unique_ptr<KeptRowOrder> order = std::move(order_);
    if (!order)
        return nullptr;
    for (const Change& c : changes_) {
        switch (c.kind) {
        case Kind::Inserted:
            order->Insert(c.key, c.value);
            break;
        case Kind::Changed:
            order->SetValue(c.key, c.value);
            break;
        case Kind::Removed:
            order->Remove(c.key);
            break;
        }
    }
    changes_.clear();
    // Placed rows are made from it afresh.
    order->RowsPlaced = false;
    return order;
}
