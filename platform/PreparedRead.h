// A select prepared once on a connection and run again and again. The Qt
// driver prepares every query anew, and a query it keeps prepared keeps its
// snapshot transaction open as long as it lives, so it would never see what
// others store. Each run here is a short read-only transaction of its own
// that sees every committed row, while the statement stays prepared.
//
// Values come as the driver gives them for the column types it carries:
// text, small and big integers, floating numbers, dates and empty blobs.
// Anything else makes Prepare or Run decline, and the caller reads through
// the driver instead.
#pragma once

#include <QString>
#include <QVariant>
#include <ibase.h>
#include <memory>
#include <optional>
#include <vector>

class QSqlDatabase;

class PreparedRead {
public:
    using Rows = std::vector<std::vector<QVariant>>;

    // Null when the statement has a column or parameter it cannot carry or
    // the connection is not open. Throws EDatabaseError when the engine
    // refuses the statement.
    static std::unique_ptr<PreparedRead> Prepare(const QSqlDatabase& db, const QString& sql);
    ~PreparedRead();
    PreparedRead(const PreparedRead&) = delete;
    PreparedRead& operator=(const PreparedRead&) = delete;

    // Whether the statement was prepared on the attachment `db` has now.
    bool PreparedOn(const QSqlDatabase& db) const;
    int ParameterCount() const { return static_cast<int>(inputs_.size()); }

    // Every row for `binds`; nothing when a bind or a value read cannot be
    // carried. Throws EDatabaseError when the engine fails.
    std::optional<Rows> Run(const QVariantList& binds);

private:
    struct Var {
        XSQLVAR* var;
        std::vector<char> data;
        short null = 0;
    };
    PreparedRead() = default;
    bool bind(Var& in, const QVariant& value);
    // False when a value cannot be carried.
    static bool read(const Var& out, QVariant& value);

    isc_db_handle attachment_ = 0;
    isc_stmt_handle statement_ = 0;
    std::vector<char> outArea_;
    std::vector<char> inArea_;
    std::vector<Var> outputs_;
    std::vector<Var> inputs_;
};
