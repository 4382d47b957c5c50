// Reading a table's kept row order (KeptRowOrder): at once, on the data
// set's own connection, or ahead of the first locate, on a thread with a
// connection of its own, so that the practitioner's first locate in a long
// register finds the order read. What the data set stores meanwhile is noted
// and done again on the order read: each change sets a row as it now stands,
// so doing it again where the reading already saw it changes nothing.
#pragma once

#include "KeptRowOrder.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class QSqlDatabase;
class TIBDatabase;

// What one reading of the order needs: the data set's select and binds, the
// kept field's column and name, and the name of the key's column.
struct KeptOrderSource {
    QString Select;
    QVariantList Binds;
    int Column = -1;
    QString Field;
    QString KeyColumn;
};

// Reads the order on `db`; null when `cancel` was set meanwhile. Throws
// EDatabaseError when the engine refuses the statement.
std::unique_ptr<KeptRowOrder> ReadKeptRowOrder(QSqlDatabase& db, const KeptOrderSource& source,
                                               const std::atomic<bool>* cancel = nullptr);

class KeptOrderReading {
public:
    // Starts reading on a connection like `db` (same database, user and
    // character set), opened and closed by the reading thread through
    // TIBDatabase::Open, with every check of the data set's own connection.
    KeptOrderReading(const TIBDatabase& db, KeptOrderSource source);
    // Stops the reading where it is and waits for its thread.
    ~KeptOrderReading();
    KeptOrderReading(const KeptOrderReading&) = delete;
    KeptOrderReading& operator=(const KeptOrderReading&) = delete;

    const KeptOrderSource& Source() const { return source_; }

    // A row the data set stored or deleted since the reading began.
    void Inserted(const QString& key, const QVariant& value);
    void Changed(const QString& key, const QVariant& value);
    void Removed(const QString& key);

    // Whether the reading has ended, so that Take waits for nothing.
    bool Done() const { return done_.load(std::memory_order_acquire); }

    // Waits for the reading; the order with the changes noted since done on
    // it, or null when it failed.
    std::unique_ptr<KeptRowOrder> Take();

private:
    enum class Kind { Inserted, Changed, Removed };
    struct Change {
        Kind kind;
        QString key;
        QVariant value;
    };

    KeptOrderSource source_;
    std::atomic<bool> cancel_ = false;
    std::atomic<bool> done_ = false;
    std::unique_ptr<KeptRowOrder> order_; // written by the thread, read after it ends
    std::thread thread_;
    std::vector<Change> changes_; // the data set's thread only
};
