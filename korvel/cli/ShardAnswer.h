// The output of one shard of "korvel solve", written as text or JSON and read back for the
// merge.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/rtl/Classes.h"

// A shard's answer: the best path found in its share of the search and what is known of it.
struct ShardAnswer {
  std::vector<std::string> Lines;  // the twelve lines of the puzzle
  int32_t Score = 0;               // the best score found in the share
  int32_t UpperBound = 0;          // no path of the share scores more
  bool Complete = false;           // the share was searched to its end
  int32_t Index = 1, Count = 1;    // shard Index of Count, from 1
};

// The status line of a shard's text output: "shard I/N: score S, upper bound B, searched to
// the end" (or "not searched to the end").
std::string ShardStatusLine(const ShardAnswer& Shard);

// The shard as one JSON object: score, upper_bound, shard, shards, complete and lines. A shard
// proves nothing of the whole puzzle on its own, so it has no "proven".
std::string ShardJson(const ShardAnswer& Shard);

// Reads a shard's output back, text (Lines: the twelve lines and the status line) or JSON
// (Text: the object on its first line); false when it is neither.
bool ReadShardText(const TStrings& Lines, ShardAnswer& Shard);
bool ReadShardJson(const std::string& Text, ShardAnswer& Shard);
