// The pages of a database file that its structure points at, read from the
// pages themselves as the engine lays them out (on-disk structures 12 and
// 13). The engine writes a page before any page that points at it, so a
// page still all zero where the structure points at it is lost, while one
// that nothing points at is only allocated and never used (as a crash or a
// full disk leaves pages), which the engine's validation calls no error.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// The bytes from a page's start that hold its header and the fixed fields
// most page types keep their links in.
constexpr int PageFixedPart = 40;

// Whether a page carries a known page type and its own number in the header
// (`head`, the page's first 16 bytes): the engine writes every page so.
bool IsPageAsWritten(const char* head, qint64 page);

// Whether the links of the page whose fixed part is `head` lie beyond it,
// so that the whole page is read for them.
bool LinksNeedWholePage(const char* head);

// Appends to `into` the pages that the page read into `bytes` (`size`
// bytes from its start: its fixed part, or the whole page) points at: the
// header's first pointer page of the page list, a page list row's page,
// a pointer page's data pages and next pointer page, an index root's
// B-tree roots, a B-tree page's siblings, the next transaction inventory
// page, a blob pointer page's blob pages. Every field is taken only where
// it lies within the bytes given.
void AddPageLinks(const char* bytes, int size, std::vector<quint32>& into);

// The page inventory pages: the first is page 1, every further one the last
// page of the run of pages the one before covers.
qint64 PagesPerInventory(int pageSize);
qint64 InventoryPage(qint64 sequence, int pageSize);

// The difference file that the header page (`header`, `pageSize` bytes, of
// on-disk structure `structure`) names, as the engine of this process would
// find it; empty when it names none.
QString DifferenceFileOf(const char* header, int pageSize, int structure);
