#pragma once

#include <functional>

// A moment: days since 1899-12-30 00:00 local wall-clock time, the time of day
// as the fraction (0.5 is noon).
using Moment = double;

// Every "now" of the manager goes through here, so tests can set and advance it.
namespace Clock
{
Moment now();
// Replaces the system clock; an empty function restores it.
void setSource(std::function<Moment()> source);
Moment systemNow();
} // namespace Clock
