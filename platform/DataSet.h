// Rows of a table or a query behind a cursor, with the behaviour the feature
// code relies on: First/Next/Eof, Locate, Insert/Append/Edit/Post/Delete,
// scroll events, and fields read and written as text, numbers, dates or bytes.
// Rows are fetched from the server as the cursor or a grid needs them.
#pragma once

#include "Database.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class KeptRowOrder;
class KeptOrderReading;
struct KeptOrderSource;

// A row's database key as text: the select-list item (named TAVIK_DBKEY)
// and the condition, with one "?" for that text, that finds the row again.
QString RowKeySelect();
QString RowKeyCondition();
// The key value, with one "?" for the key's text, as in RDB$DB_KEY IN (...).
QString RowKeyValue();

// SELECT of a whole table (every column, or the select-list `columns`) with
// each row's database key, for TIBTable.
QString SelectWithKey(const QString& table, const QString& where, const QString& orderBy,
                      const QString& columns = QStringLiteral("T.*"));

// One column of the current row (or of the row being edited).
class TField {
public:
    TField(TDataSet* dataSet, int index) : dataSet_(dataSet), index_(index) {}

    QString FieldName() const;
    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;

    // Only while the data set is being edited or inserted.
    void SetValue(const QVariant& value);
    void SetAsString(const QString& value) { SetValue(value); }
    void SetAsInteger(int value) { SetValue(value); }
    void SetAsDateTime(const QDateTime& value) { SetValue(value); }
    void SetAsBytes(const QByteArray& value) { SetValue(value); }
    void Clear() { SetValue(QVariant()); }

private:
    TDataSet* dataSet_;
    int index_;
};

class TDataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Event = std::function<void(TDataSet*)>;

    explicit TDataSet(TIBDatabase* database, QObject* parent = nullptr);
    ~TDataSet() override;

    Event BeforeScroll, AfterScroll, AfterInsert, AfterDelete, AfterPost;

    // The field whose values LocateText looks up in the rows' order, kept
    // once read (across Close and Open, following this data set's own posts
    // and deletes), so that locating a row far down reads that row alone.
    // Only where the rows come in storage order; empty: none.
    QString KeptOrderField;

    TIBDatabase* Database() const { return database_; }

    void Open();
    void Close();
    bool Active() const { return state_ != State::Inactive; }
    State GetState() const { return state_; }

    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty();
    void First();
    void Next();
    void Prior();
    void Last();
    // Moves to row `row` (0-based among the fetched rows) with scroll events.
    void MoveTo(int row);
    int RecNo() const { return current_; }
    int RecordCount();
    // Moves to the first row whose field equals value (texts ignoring case
    // when asked, or starting with it when partial). False leaves the cursor.
    bool Locate(const QString& field, const QVariant& value, bool caseInsensitive = false,
                bool partial = false);

    // Moves to the first row whose field, as text, is exactly `text`, and
    // runs the scroll events once, on that row. Without such a row the
    // cursor ends where a walk with Next would: on the last row, with Eof.
    // False when no row matched. A row not fetched yet is found by the server,
    // which counts the rows before it; those rows are read only when shown.
    bool LocateText(const QString& field, const QString& text);
    // The current row's database key; empty when there is no current row.
    QString RowKey() const;
    // Moves to the row whose database key is `key`; false when none has it.
    bool LocateKey(const QString& key);
    // Tells the kept order that the row with database key `key` was deleted
    // by a statement of the program's own, not through this data set.
    void RowDeletedElsewhere(const QString& key);
    // Tells the data set that rows were stored or deleted by another
    // connection, it knows not which: the kept order is read anew when the
    // rows are next opened, instead of placing rows that are gone and
    // missing those that came.
    void RowsChangedElsewhere();

    int FieldCount() const { return static_cast<int>(fieldNames_.size()); }
    QStringList FieldNames() const { return fieldNames_; }
    int FieldIndex(const QString& name) const;
    TField FieldByName(const QString& name);
    TField Fields(int index) { return TField(this, index); }

    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Re-reads the rows and keeps the cursor on the same row where it can.
    void Refresh();

    // For grids: rows fetched so far, their values, and fetching more.
    int FetchedCount() const { return static_cast<int>(rows_.size()); }
    QVariant CellValue(int row, int column) const;
    bool CanFetchMore() const { return query_ != nullptr; }
    void FetchMore(int count);

Q_SIGNALS:
    void RowsReset();
    void RowsFetched(int first, int last);
    void RowChanged(int row);
    void RowInserted(int row);
    void RowRemoved(int row);
    void CursorMoved(int row);

protected:
    // The statement that selects the rows; binds go to its "?" placeholders.
    virtual QString SelectSql() const = 0;
    virtual QVariantList SelectBinds() const { return {}; }
    // The table that Post and Delete write, empty for a read-only data set.
    virtual QString UpdateTable() const { return QString(); }
    // Columns the select leaves empty; a row reads them by its key the first
    // time one of them is asked for (photos and memos of a long list).
    virtual QStringList DeferredFields() const { return {}; }
    // Whether the select gives the rows in storage order (no sort, one table).
    virtual bool InStorageOrder() const { return false; }
    // The select with only the rows whose database keys are bound after the
    // select's own binds, `count` of them; empty where it cannot be made.
    virtual QString SelectByKeysSql(int) const { return QString(); }
    void Requery();

private:
    friend class TField;
    struct Row {
        std::vector<QVariant> values;
        QString key;          // the row's database key, for updates and deletes
        bool complete = true; // false while its deferred columns are unread
        bool read = true;     // false for a row skipped on the way to a located one
    };
    struct Position {
        qint64 row = -1; // 0-based; the last row when nothing matched
        bool matched = false;
    };

    bool fetchRow();
    Row rowFromQuery(const QSqlQuery& query) const;
    std::unique_ptr<QSqlQuery> selectFrom(qint64 offset, qint64 count) const;
    bool positionOf(int column, const QString& text, Position& position) const;
    bool jumpTo(int column, const QString& text, const Position& position);
    bool walkTo(int column, const QString& text);
    bool endLocate(int target, bool matched);
    bool keptOrderFits(int column);
    KeptOrderSource keptOrderSource(int column) const;
    bool readingFits(int column) const;
    void buildKeptOrder(int column);
    void readKeptOrderAhead();
    bool locateKept(int column, const QString& text, bool& matched);
    bool storedNow(int column, const QString& text) const;
    void readByKeys(int first, int last) const;
    bool readKeptByKeys(const QStringList& keys, QHash<QString, Row>& read) const;
    void readAround(int row) const;
    void clearRows();
    void fetchAll();
    void fetchUntil(int row);
    void scrollTo(int row);
    void checkBrowse();
    void checkEditing() const;
    QVariant currentValue(int index) const;
    void setBufferValue(int index, const QVariant& value);
    void beginInsert(int position);
    Row readRowByKey(const QString& key);
    void completeRow(int row) const;
    bool isDeferred(int column) const;

    TIBDatabase* database_;
    std::unique_ptr<QSqlQuery> query_; // open while rows remain to fetch
    QStringList fieldNames_;
    int keyColumn_ = -1;
    mutable std::vector<Row> rows_;
    QStringList deferred_;
    Row buffer_;
    std::vector<bool> modified_;
    int current_ = -1;
    int insertPosition_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    State state_ = State::Inactive;
    std::unique_ptr<KeptRowOrder> kept_;
    // The kept order being read ahead, with what this data set stored since.
    std::unique_ptr<KeptOrderReading> reading_;
    // The rows last placed from the kept order, set aside when the rows are
    // read anew: placing them again from these is a pass over the few rows
    // read since, instead of a copy of every row's key. Good while the kept
    // order still has `asideStamp_`.
    std::vector<Row> placedAside_;
    quint64 asideStamp_ = 0;
};
