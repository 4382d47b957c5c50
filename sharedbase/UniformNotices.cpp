/*
 * Keeps what a pull must tell the user in UNIFORM_NOTICES, one row per notice, with a numeric KIND
 * and a blob packed by PackedValues. KeepNotices writes moved clients and lost changes on the
 * caller's transaction. KeptNotices reads them back in ID order and rebuilds each one by its kind.
 * ForgetNotices deletes the ones that have been told in a transaction of its own.
 */
#include "UniformNotices.h"

#include "Database.h"
#include "UniformPending.h"

#include <QSqlQuery>

namespace {

const char* const NoticeTable = "UNIFORM_NOTICES";
// KIND of a moved client; the kinds of LostChange come before it.
const int MovedKind = 3;

// Every statement here fails with the same notice-specific message.
QSqlQuery run(TIBDatabase* db, const QString& sql, const QVariantList& binds = {}) {
    return RunStatement(db, sql, binds, QStringLiteral("Cannot keep the notices of the shared client base"));
}

void keep(TIBDatabase* local, int kind, const QVariantMap& values) {
    run(local,
        QStringLiteral("INSERT INTO \"%1\" (\"KIND\", \"NOTICE\") VALUES (?, CAST(? AS BLOB SUB_TYPE 0))")
            .arg(QLatin1String(NoticeTable)),
        {kind, PackedValues(values)});
}

QString text(const QVariantMap& values, const char* name) {
    return values.value(QLatin1String(name)).toString();
}

} // namespace

void KeepNotices(TIBDatabase* local, const QList<ClientCodeChange>& moved, const QList<LostChange>& lost) {
    for (const ClientCodeChange& change : moved)
        keep(local, MovedKind,
             {{QStringLiteral("oldCode"), change.oldCode},
              {QStringLiteral("newCode"), change.newCode},
              {QStringLiteral("sharedClient"), change.sharedClient},
              {QStringLiteral("movedClient"), change.movedClient}});
    for (const LostChange& change : lost)
        keep(local, int(change.kind),
             {{QStringLiteral("code"), change.code},
              {QStringLiteral("client"), change.client},
              {QStringLiteral("fields"), change.fields}});
}

QList<KeptNotice> KeptNotices(TIBDatabase* local) {
    QSqlQuery q = run(local, QStringLiteral("SELECT \"ID\", \"KIND\", \"NOTICE\" FROM \"%1\" ORDER BY \"ID\"")
                                 .arg(QLatin1String(NoticeTable)));
    QList<KeptNotice> notices;
    while (q.next()) {
        KeptNotice notice;
        notice.id = q.value(0).toLongLong();
        const int kind = q.value(1).toInt();
        const QVariantMap values = UnpackedValues(q.value(2).toByteArray());
        // A kind that is neither moved nor in Fields..BroughtBack leaves both optionals empty, but
        // the notice is still listed with its id, so it can be forgotten. A damaged blob unpacks
        // to an empty map, and its fields read as empty strings.
        if (kind == MovedKind)
            notice.moved = ClientCodeChange{text(values, "oldCode"), text(values, "newCode"),
                                            text(values, "sharedClient"), text(values, "movedClient")};
        else if (kind >= int(LostChange::Kind::Fields) && kind <= int(LostChange::Kind::BroughtBack))
            notice.lost = LostChange{LostChange::Kind(kind), text(values, "code"), text(values, "client"),
                                     values.value(QStringLiteral("fields")).toStringList()};
        notices << notice;
    }
    return notices;
}

void ForgetNotices(TIBDatabase* local, const QList<qint64>& ids) {
    // The ids are deleted together: either all or none.
    InOwnTransaction(local, [&] {
        for (qint64 id : ids)
            run(local, QStringLiteral("DELETE FROM \"%1\" WHERE \"ID\" = ?").arg(QLatin1String(NoticeTable)),
                {id});
    });
}
