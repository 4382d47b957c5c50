/*
 * Runs a read-only SQL query straight through the Firebird client's DSQL calls, on the attachment
 * a Qt driver already holds open. Prepare finds the client's entry points in the library the
 * driver has loaded, allocates and prepares the statement, sizes descriptor areas for columns and
 * parameters, and points each slot at a buffer owned by a Var; it returns null when a column or
 * parameter has a type this code does not convert. Run binds values into the parameter buffers,
 * executes in a short read-only transaction, turns every fetched row into QVariants and closes the
 * cursor, so one prepared statement can be run again and again.
 */
#include "PreparedRead.h"

#include "Database.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <cstring>
#include <dlfcn.h>
#include <limits>
#include <type_traits>

namespace {

// The calls of the Firebird client that the Qt driver has loaded, taken from
// it rather than linked: the client is then loaded, set up and ended by the
// driver alone, as with every other statement. None before a connection is
// open, which loads it.
struct Client {
    decltype(&::fb_interpret) fb_interpret = nullptr;
    decltype(&::isc_commit_transaction) isc_commit_transaction = nullptr;
    decltype(&::isc_dsql_allocate_statement) isc_dsql_allocate_statement = nullptr;
    decltype(&::isc_dsql_describe) isc_dsql_describe = nullptr;
    decltype(&::isc_dsql_describe_bind) isc_dsql_describe_bind = nullptr;
    decltype(&::isc_dsql_execute) isc_dsql_execute = nullptr;
    decltype(&::isc_dsql_fetch) isc_dsql_fetch = nullptr;
    decltype(&::isc_dsql_free_statement) isc_dsql_free_statement = nullptr;
    decltype(&::isc_dsql_prepare) isc_dsql_prepare = nullptr;
    decltype(&::isc_rollback_transaction) isc_rollback_transaction = nullptr;
    decltype(&::isc_start_transaction) isc_start_transaction = nullptr;
    bool complete = false;
};

// The result is cached once complete. RTLD_NOLOAD only finds a library that is already loaded and
// never loads one, so until then an incomplete Client is returned and the next call tries again,
// as it also does when any symbol is missing.
const Client& fb() {
    static Client client;
    if (client.complete)
        return client;
    void* library = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return client;
    bool complete = true;
    // Stores whatever dlsym gives, null included, and clears complete when it is null; the cast
    // takes its pointer type from the field itself.
    const auto take = [&](auto& call, const char* name) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
        complete = complete && call;
    };
    take(client.fb_interpret, "fb_interpret");
    take(client.isc_commit_transaction, "isc_commit_transaction");
    take(client.isc_dsql_allocate_statement, "isc_dsql_allocate_statement");
    take(client.isc_dsql_describe, "isc_dsql_describe");
    take(client.isc_dsql_describe_bind, "isc_dsql_describe_bind");
    take(client.isc_dsql_execute, "isc_dsql_execute");
    take(client.isc_dsql_fetch, "isc_dsql_fetch");
    take(client.isc_dsql_free_statement, "isc_dsql_free_statement");
    take(client.isc_dsql_prepare, "isc_dsql_prepare");
    take(client.isc_rollback_transaction, "isc_rollback_transaction");
    take(client.isc_start_transaction, "isc_start_transaction");
    client.complete = complete;
    return client;
}

// Read-only and read committed with record versions, so the latest committed rows are read; nowait
// makes a lock conflict fail at once instead of blocking.
const ISC_SCHAR ReadOnlyCommitted[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                       isc_tpb_rec_version, isc_tpb_nowait};
// The character set whose text the driver gives as bytes.
constexpr int Octets = 1;

// fb_interpret advances `at` through the status vector and returns each message's length, 0 after
// the last; the messages are joined with spaces after the context.
[[noreturn]] void raise(const QString& context, const ISC_STATUS* status) {
    QStringList parts;
    char text[512];
    const ISC_STATUS* at = status;
    while (fb().fb_interpret(text, sizeof(text), &at) > 0)
        parts << QString::fromUtf8(text);
    throw EDatabaseError(context + QStringLiteral(": ") + parts.join(QLatin1Char(' ')));
}

// Empty when the connection is closed or the driver's handle cannot be converted to an attachment
// handle, which makes Prepare return null.
std::optional<isc_db_handle> attachmentOf(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver())
        return std::nullopt;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || !handle.canConvert<isc_db_handle>())
        return std::nullopt;
    return handle.value<isc_db_handle>();
}

// A read-only transaction that sees every committed row; it ends as it goes.
class ReadTransaction {
public:
    // A failure throws from the constructor, so the destructor does not run and nothing is rolled
    // back.
    explicit ReadTransaction(isc_db_handle& attachment) {
        ISC_STATUS_ARRAY status{};
        if (fb().isc_start_transaction(status, &handle, 1, &attachment, short(sizeof(ReadOnlyCommitted)),
                                       ReadOnlyCommitted))
            raise(QStringLiteral("Cannot start a transaction"), status);
    }
    // A successful commit zeroes the handle, so only a transaction left uncommitted, as when a
    // raise comes first, is rolled back here, with its errors ignored.
    ~ReadTransaction() {
        if (handle) {
            ISC_STATUS_ARRAY status{};
            fb().isc_rollback_transaction(status, &handle);
        }
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;
    void Commit() {
        ISC_STATUS_ARRAY status{};
        if (fb().isc_commit_transaction(status, &handle))
            raise(QStringLiteral("Cannot read"), status);
    }

    isc_tr_handle handle = 0;
};

// XSQLDA_LENGTH(count) bytes hold the header and count slots; sqln tells the client how many slots
// there are, and the client sets sqld to how many the statement needs.
std::vector<char> descriptorArea(int count) {
    std::vector<char> area(XSQLDA_LENGTH(count));
    XSQLDA* da = reinterpret_cast<XSQLDA*>(area.data());
    da->version = SQLDA_VERSION1;
    da->sqln = ISC_SHORT(count);
    return area;
}

XSQLDA* descriptor(std::vector<char>& area) {
    return reinterpret_cast<XSQLDA*>(area.data());
}

bool isText(const XSQLVAR& v) {
    // The low bit of sqltype marks a nullable column, so it is masked off before comparing.
    const int type = v.sqltype & ~1;
    // The low byte of the subtype is the character set; a column of raw bytes is not taken for
    // text.
    return (type == SQL_VARYING || type == SQL_TEXT) && (v.sqlsubtype & 0xFF) != Octets;
}

// Scaled integers (numbers with decimals stored as integers) would need their scale applied, so
// only scale 0 counts.
bool isWholeNumber(const XSQLVAR& v) {
    const int type = v.sqltype & ~1;
    return (type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64) && v.sqlscale == 0;
}

// Any other column type makes Prepare return null; a blob is accepted here, but read gives only a
// null blob.
bool carriedOut(const XSQLVAR& v) {
    const int type = v.sqltype & ~1;
    return isText(v) || isWholeNumber(v) || type == SQL_FLOAT || type == SQL_DOUBLE ||
           type == SQL_TYPE_DATE || type == SQL_BLOB;
}

// The type of an empty value of the column, as the driver gives it.
QMetaType emptyType(const XSQLVAR& v) {
    switch (v.sqltype & ~1) {
    case SQL_SHORT:
    case SQL_LONG:
        return QMetaType::fromType<int>();
    case SQL_INT64:
        return QMetaType::fromType<qlonglong>();
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType::fromType<double>();
    case SQL_TYPE_DATE:
        return QMetaType::fromType<QDate>();
    case SQL_BLOB:
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

// memcpy, because the char buffers give no alignment for T.
template <typename T> T readAs(const char* data) {
    T value;
    std::memcpy(&value, data, sizeof(T));
    return value;
}

} // namespace

std::unique_ptr<PreparedRead> PreparedRead::Prepare(const QSqlDatabase& db, const QString& sql) {
    const std::optional<isc_db_handle> attachment = attachmentOf(db);
    // Without an open Firebird attachment or a complete set of client calls there is nothing to
    // prepare on; client errors from here on throw EDatabaseError.
    if (!attachment || !fb().complete)
        return nullptr;
    std::unique_ptr<PreparedRead> read(new PreparedRead);
    read->attachment_ = *attachment;
    ISC_STATUS_ARRAY status{};
    // The handle is stored in the object before any later raise, so unwinding deletes `read` and
    // its destructor drops the statement.
    if (fb().isc_dsql_allocate_statement(status, &read->attachment_, &read->statement_))
        raise(QStringLiteral("Cannot read"), status);
    read->outArea_ = descriptorArea(32);
    {
        // Preparing needs a transaction; a throwaway one is committed straight after, because the
        // prepared statement outlives it. Preparing also fills the output descriptor.
        ReadTransaction transaction(read->attachment_);
        const QByteArray text = sql.toUtf8();
        if (fb().isc_dsql_prepare(status, &transaction.handle, &read->statement_, 0, text.constData(),
                                  SQL_DIALECT_V6, descriptor(read->outArea_)))
            raise(QStringLiteral("Cannot read"), status);
        transaction.Commit();
    }
    // More columns than slots: sqld holds the real count, so the area is rebuilt at that size and
    // described again, e.g. 40 columns give a first area of 32 slots, sqld 40, then an area of 40.
    if (descriptor(read->outArea_)->sqld > descriptor(read->outArea_)->sqln) {
        read->outArea_ = descriptorArea(descriptor(read->outArea_)->sqld);
        if (fb().isc_dsql_describe(status, &read->statement_, SQL_DIALECT_V6, descriptor(read->outArea_)))
            raise(QStringLiteral("Cannot read"), status);
    }
    read->inArea_ = descriptorArea(32);
    if (fb().isc_dsql_describe_bind(status, &read->statement_, SQL_DIALECT_V6, descriptor(read->inArea_)))
        raise(QStringLiteral("Cannot read"), status);
    if (descriptor(read->inArea_)->sqld > descriptor(read->inArea_)->sqln) {
        read->inArea_ = descriptorArea(descriptor(read->inArea_)->sqld);
        if (fb().isc_dsql_describe_bind(status, &read->statement_, SQL_DIALECT_V6, descriptor(read->inArea_)))
            raise(QStringLiteral("Cannot read"), status);
    }
    XSQLDA* out = descriptor(read->outArea_);
    // A statement with no result columns is not run here.
    if (out->sqld == 0)
        return nullptr;
    // outputs_ is sized before any pointer is taken and never resized, because sqlind points at
    // the Var's own null field and var into outArea_, which must not be rebuilt afterwards either.
    read->outputs_.resize(out->sqld);
    for (int i = 0; i < out->sqld; ++i) {
        XSQLVAR& v = out->sqlvar[i];
        if (!carriedOut(v))
            return nullptr;
        Var& o = read->outputs_[i];
        o.var = &v;
        // VARYING data is preceded by a 2-byte length, so its buffer is sqllen plus that.
        o.data.resize(std::size_t(v.sqllen) + ((v.sqltype & ~1) == SQL_VARYING ? sizeof(short) : 0));
        v.sqldata = o.data.data();
        v.sqlind = &o.null;
    }
    XSQLDA* in = descriptor(read->inArea_);
    read->inputs_.resize(in->sqld);
    for (int i = 0; i < in->sqld; ++i) {
        XSQLVAR& v = in->sqlvar[i];
        // Parameters take text and whole numbers alone, the two kinds bind can write.
        if (!isText(v) && !isWholeNumber(v))
            return nullptr;
        Var& p = read->inputs_[i];
        p.var = &v;
        p.data.resize(std::size_t(v.sqllen) + ((v.sqltype & ~1) == SQL_VARYING ? sizeof(short) : 0));
        // Every parameter may be left empty.
        v.sqltype |= 1;
        v.sqldata = p.data.data();
        v.sqlind = &p.null;
    }
    return read;
}

PreparedRead::~PreparedRead() {
    if (statement_) {
        // After the connection ended the engine refuses this, which is fine.
        ISC_STATUS_ARRAY status{};
        // DSQL_drop releases the statement handle entirely, unlike the DSQL_close Run uses between
        // runs.
        fb().isc_dsql_free_statement(status, &statement_, DSQL_drop);
    }
}

bool PreparedRead::PreparedOn(const QSqlDatabase& db) const {
    const std::optional<isc_db_handle> attachment = attachmentOf(db);
    // False when db is closed or its driver's current attachment handle differs from the one the
    // statement was prepared on.
    return attachment && *attachment == attachment_;
}

// False refuses a value rather than truncating it: text must be a QString whose UTF-8 form fits
// sqllen bytes, numbers an int, uint or long long within the column's range; e.g. a uint of
// 3000000000 for an INTEGER exceeds qint32 and is refused.
bool PreparedRead::bind(Var& in, const QVariant& value) {
    const XSQLVAR& v = *in.var;
    if (value.isNull()) {
        // -1 tells the client the parameter is null; the buffer is left as it was.
        in.null = -1;
        return true;
    }
    in.null = 0;
    const int type = v.sqltype & ~1;
    if (type == SQL_VARYING || type == SQL_TEXT) {
        if (value.userType() != QMetaType::QString)
            return false;
        const QByteArray text = value.toString().toUtf8();
        if (text.size() > v.sqllen)
            return false;
        if (type == SQL_VARYING) {
            const short length = short(text.size());
            std::memcpy(in.data.data(), &length, sizeof(length));
            std::memcpy(in.data.data() + sizeof(length), text.constData(), std::size_t(text.size()));
        } else {
            std::memcpy(in.data.data(), text.constData(), std::size_t(text.size()));
            // CHAR is padded with spaces to its full length.
            std::memset(in.data.data() + text.size(), ' ', std::size_t(v.sqllen - text.size()));
        }
        return true;
    }
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        break;
    default:
        return false;
    }
    const qlonglong n = value.toLongLong();
    if (type == SQL_SHORT) {
        if (n < std::numeric_limits<short>::min() || n > std::numeric_limits<short>::max())
            return false;
        const short s = short(n);
        std::memcpy(in.data.data(), &s, sizeof(s));
    } else if (type == SQL_LONG) {
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return false;
        const qint32 l = qint32(n);
        std::memcpy(in.data.data(), &l, sizeof(l));
    } else {
        // SQL_INT64 takes the value as it is.
        std::memcpy(in.data.data(), &n, sizeof(n));
    }
    return true;
}

bool PreparedRead::read(const Var& out, QVariant& value) {
    const XSQLVAR& v = *out.var;
    // The indicator counts only on a nullable column; a null becomes an invalid QVariant of the
    // type emptyType gives.
    if ((v.sqltype & 1) && out.null) {
        value = QVariant(emptyType(v));
        return true;
    }
    const char* data = out.data.data();
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
        value = QString::fromUtf8(data + sizeof(short), readAs<short>(data));
        return true;
    case SQL_TEXT:
        // The full sqllen bytes are decoded, so CHAR padding is kept.
        value = QString::fromUtf8(data, v.sqllen);
        return true;
    case SQL_SHORT:
        value = int(readAs<short>(data));
        return true;
    case SQL_LONG:
        value = int(readAs<qint32>(data));
        return true;
    case SQL_INT64:
        value = qlonglong(readAs<qint64>(data));
        return true;
    case SQL_FLOAT:
        value = double(readAs<float>(data));
        return true;
    case SQL_DOUBLE:
        value = readAs<double>(data);
        return true;
    case SQL_TYPE_DATE:
        // ISC_DATE counts days from the date given here, so a stored 0 is that date and 1 the day
        // after.
        value = QDate(1858, 11, 17).addDays(readAs<ISC_DATE>(data));
        return true;
    default:
        // A blob with content: the driver reads those.
        return false;
    }
}

std::optional<PreparedRead::Rows> PreparedRead::Run(const QVariantList& binds) {
    // A wrong count of values, or any value bind refuses, gives nullopt before a transaction
    // starts.
    if (binds.size() != qsizetype(inputs_.size()))
        return std::nullopt;
    for (std::size_t i = 0; i < inputs_.size(); ++i)
        if (!bind(inputs_[i], binds[qsizetype(i)]))
            return std::nullopt;
    ReadTransaction transaction(attachment_);
    ISC_STATUS_ARRAY status{};
    if (fb().isc_dsql_execute(status, &transaction.handle, &statement_, SQL_DIALECT_V6, descriptor(inArea_)))
        raise(QStringLiteral("Cannot read"), status);
    // The cursor closes on every way out, so that the next run can open it.
    const auto closeCursor = [this] {
        ISC_STATUS_ARRAY ignored{};
        fb().isc_dsql_free_statement(ignored, &statement_, DSQL_close);
    };
    Rows rows;
    bool carried = true;
    // A non-null blob makes read return false; fetching then stops and the whole result is refused
    // rather than given in part.
    while (carried) {
        const ISC_STATUS fetched =
            fb().isc_dsql_fetch(status, &statement_, SQL_DIALECT_V6, descriptor(outArea_));
        // 100 is the client's status for no more rows.
        if (fetched == 100)
            break;
        if (fetched) {
            // Closed here because raise throws; the transaction is then rolled back by its
            // destructor.
            closeCursor();
            raise(QStringLiteral("Cannot read"), status);
        }
        std::vector<QVariant> row(outputs_.size());
        for (std::size_t i = 0; i < outputs_.size() && carried; ++i)
            carried = read(outputs_[i], row[i]);
        if (carried)
            rows.push_back(std::move(row));
    }
    // The cursor is closed before the commit ends the transaction it ran in.
    closeCursor();
    transaction.Commit();
    if (!carried)
        return std::nullopt;
    return rows;
}
