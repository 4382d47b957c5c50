// A database file whose header is sound but whose records are broken, as a
// disk that failed or a copy cut in the wrong place leaves it.
#pragma once

#include <QList>
#include <QString>

// Overwrites the contents of every record that the data pages of `table`
// hold (the header page and the page headers stay as they were), so that
// reading a row ends in the engine's consistency check. Returns how many
// records were broken; 0 when the table or the file could not be read.
int DamageRecordsOf(const QString& path, const QString& table);

// Overwrites `bytes` bytes of the file at `path` from the start of page
// `page` with random bytes drawn from `seed` (the same seed, the same bytes),
// as a disk that failed there leaves it. Returns the file's bytes after;
// empty when the file could not be read or is too short.
QByteArray DamagePages(const QString& path, int page, int bytes, quint32 seed);

// The number of the first data page that holds rows of `table` in the
// database at `path`; -1 when there is none.
int FirstDataPageOf(const QString& path, const QString& table);

// The first page of `table` of the database at `path` that lists others:
// its first pointer page, its index root page, or its first B-tree page;
// -1 when there is none.
enum class ListingPage { Pointers, IndexRoot, Tree };
int FirstListingPageOf(const QString& path, const QString& table, ListingPage kind);

// Writes zeros over `count` pages of the file at `path` from page `page`, as
// a disk that lost them leaves it. False when the file could not be written
// or is too short.
bool ZeroPages(const QString& path, int page, int count);

// Keeps the first `pages` pages of the file at `path`, as a copy cut short
// leaves it. False when it could not be written or is too short.
bool CutToPages(const QString& path, int pages);

// Sets `bits` in the flags word of the database header of the file at
// `path` (and clears `cleared`), as the database tools or a damaged header
// leave it. False when it could not be written.
bool SetHeaderFlags(const QString& path, quint16 bits, quint16 cleared = 0);

// The number of pages of the database file at `path` whose header is all
// zero (pages the file grew by and has not used); -1 when it cannot be read.
int ZeroPageCount(const QString& path);

// The file beside the database at `path` that its header, when flagged for a
// backup under way, says holds its latest changes.
QString ChangesFileOf(const QString& path);

// The data pages that hold rows (or their BLOBs) of `table` in the database
// at `path`, in file order; empty when there are none.
QList<int> DataPagesOf(const QString& path, const QString& table);

// Writes zeros over page `page` of the file at `path` past its header, as a
// disk that lost a sector's worth of it leaves it: the page still carries
// its type and number. False when the file could not be written.
bool ZeroPageBody(const QString& path, int page);
