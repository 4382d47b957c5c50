// screen_bench --register: the client register at a given size, timed from
// outside the program (see RegisterBench.cpp).
#pragma once

#include <QString>

class XWatch;

// Times, `runs` times, the searches and the save of a client far down a
// register of `clients` clients in the real Tavik of this build and, when
// `before` is not empty, of the earlier build's program folder `before`,
// beside bare_pages' page flip; prints each run and the medians.
void RegisterRuns(XWatch& x, int runs, int clients, const QString& before);
