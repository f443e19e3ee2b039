/*
 * Follows an atlas's macros from the start-up macro on, without drawing, and collects a message
 * for each thing found wrong. RunMacro splits lines into words, RunLine finds the command's check
 * in a table, and the checks fill the shared lists of groups, labels and thematic entries. Check
 * uses those lists to find further maps until no new ones turn up, and then tests the region
 * groups and the index files against the finished set. Labels belong to one map at a time. Faults
 * and lists are not reset, so one walker serves one check.
 */
#include "atlas_walker.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "map_decode.h"
#include "state/paths.h"
#include "text/splitargs.h"

namespace {

// The values 16 and 24 are also written out in the fault messages, so a changed limit needs its
// message changed too.
constexpr int kMaxDepth = 16;
constexpr size_t kMaxArchiveMacro = 2048;
constexpr size_t kGroupName = 32;
constexpr int kMaxThemas = 24;
constexpr int kMaxTextItems = 24;
constexpr Rect kScreen{0, 14, 639, 349};  // the map's part of the screen

const char* const kRegionItems[] = {"United States",     "Northwestern U.S.", "North Central U.S.",
                                    "Northeastern U.S.", "Southwestern U.S.", "South Central U.S.",
                                    "Southeastern U.S.", "Alaska/Hawaii"};
const char* const kIndexCells[] = {"A", "An", "B", "Bi", "C", "Ci", "D", "E", "F", "G", "H",
                                   "I", "J",  "K", "L",  "M", "Mc", "N", "O", "P", "Q", "R",
                                   "S", "Se", "T", "Ti", "U", "V",  "W", "X", "Y", "Z", "_INDEX"};
const char* const kMapTypes[] = {"world",   "region", "stat", "topo",
                                 "country", "precip", "temp", "state"};

const char* List(const char* path) {
  // An unset search path falls back to the general one.
  return path[0] ? path : APATH;
}

std::string Name(const char* word) {
  // Names are cut both when a group is defined and when a command refers to it, so two names alike
  // in their first 32 characters are the same group.
  return std::string(word).substr(0, kGroupName);
}

bool Number(const char* w, int* out) {
  if (!w) return false;
  char* end = nullptr;
  long v = strtol(w, &end, 10);
  // Only a word without any leading digits fails; "12x" reads as 12. A null word is refused above,
  // which lets callers pass the terminator of a word list.
  if (end == w) return false;
  *out = static_cast<int>(v);
  return true;
}

int Count(char** words) {
  int n = 0;
  while (words[n]) ++n;
  return n;
}

std::string Upper(std::string s) {
  // The cast matters because toupper is undefined for negative values, which a plain char above
  // 127 can have.
  for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void AtlasWalker::Fault(const std::string& where, const std::string& what) {
  faults_.push_back(where + ": " + what);
}

bool AtlasWalker::Check(const std::string& start) {
  RunMacro(start, "start-up", 0);
  // Every map group and text group, then what the menus lead to. A map's macro may add groups
  // and thematic entries of its own: the walk goes on until nothing new turns up.
  std::set<std::string> done;
  size_t themasDone = 0;
  // A group added ahead of the current position in the map is not met in the same pass; the next
  // pass finds it. The loop ends after a pass that finds nothing new, and done keeps maps that
  // refer to each other from going round for good.
  for (bool more = true; more;) {
    more = false;
    // A map inserts into groups_ while it is walked, which leaves its iterators valid.
    for (const auto& [name, g] : groups_) {
      if (!done.insert(name).second) continue;
      more = true;
      if (g.text) {
        std::string bytes;
        if (!ReadTextPath(g.file, &bytes))
          Fault(g.where, "text group " + name + ": cannot open " + g.file);
      } else {
        VisitMap(g.file, g.where);
      }
    }
    // By index and by copy: a map's thema lines append to the table.
    for (; themasDone < themas_.size(); ++themasDone) {
      more = true;
      auto [file, where] = themas_[themasDone];
      VisitMap(file, where);
    }
  }
  // Tested after the walk, since any of the maps may set topo_ or define one of these groups.
  if (topo_) {
    for (const char* region : kRegionItems) {
      if (!groups_.count(region))
        Fault("TopoMap", std::string("no group for the region ") + region);
    }
  }
  // Must come last: index entries may lead to groups that a map's own macro defined.
  CheckIndexes();
  return faults_.empty();
}

void AtlasWalker::VisitMap(const std::string& file, const std::string& from) {
  // A map reached by several ways is run once, and its faults carry the first way's position.
  // Running it again would also report its groups as defined twice.
  if (!visited_.insert(file).second) return;
  labels_.clear();
  RunMacro(file, from, 0);
  // Labels are tested when the macro has ended, so a label may stand before the group line it
  // leads to.
  CheckLabels();
}

bool AtlasWalker::RunMacro(const std::string& name, const std::string& from, int depth) {
  // Depth starts at 0, so 16 levels run and the next is refused. This also ends a macro that calls
  // itself.
  if (depth >= kMaxDepth) {
    Fault(from, "macros nested more than 16 deep");
    return false;
  }
  std::string messages;
  FoundFile f = ReadFound(name, List(MPATH), &messages);
  if (!f.Found()) {
    Fault(from, "macro " + name + " not found" + (messages.empty() ? "" : ": " + messages));
    return false;
  }
  // The limit holds for archive members alone: 2,048 bytes pass, 2,049 do not, and a loose macro
  // may be longer.
  if (f.member && f.bytes.size() > kMaxArchiveMacro) {
    Fault(from, f.path + ": too big to be in zoo (" + std::to_string(f.bytes.size()) + " bytes)");
    return false;
  }
  std::vector<std::string> lines = MacroLines(f);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i][0] == '#') continue;
    // The words must be copied: nested macros split lines of their own.
    char** split = SplitArgs(lines[i].c_str());
    std::vector<std::string> copies;
    for (int w = 0; split[w]; ++w) copies.push_back(split[w]);
    std::vector<char*> words;
    for (std::string& c : copies) words.push_back(c.data());
    // The checks find the end of the words by this null, as in the list SplitArgs returns.
    words.push_back(nullptr);
    if (!words[0]) continue;
    // A false result ends this macro and, through MacroLine, the ones that called it. The position
    // counts lines from 1.
    if (!RunLine(words.data(), f.path + ":" + std::to_string(i + 1), depth)) return false;
  }
  return true;
}

// Commands without a check are taken as they are.
const AtlasWalker::Command AtlasWalker::kCommands[] = {
    {"macro", &AtlasWalker::MacroLine},        {"group", &AtlasWalker::GroupLine},
    {"curgroup", &AtlasWalker::GroupNameLine}, {"world", &AtlasWalker::GroupNameLine},
    {"region", &AtlasWalker::GroupNameLine},   {"label", &AtlasWalker::LabelLine},
    {"loadg", &AtlasWalker::ImageLine},        {"loadopen", &AtlasWalker::ImageLine},
    {"loadt", &AtlasWalker::TextItemsLine},    {"thema", &AtlasWalker::ThemaLine},
    {"stat", &AtlasWalker::ThemaLine},         {"topo", &AtlasWalker::TopoLine},
    {"maptype", &AtlasWalker::MaptypeLine},    {nullptr, nullptr},
};

bool AtlasWalker::RunLine(char** w, const std::string& where, int depth) {
  std::string command = w[0];
  // The line points into the caller's words, so it must not be kept after the check returns;
  // checks copy what they store.
  Line line{w, Count(w), command, where, depth};
  for (const Command* c = kCommands; c->word; ++c) {
    if (command == c->word) return (this->*c->check)(line);
  }
  return true;
}

bool AtlasWalker::Fail(const Line& line, const std::string& what) {
  // Returns false so that a check can report and stop the macro in one statement. Checks that call
  // Fault directly let the macro go on.
  Fault(line.where, what);
  return false;
}

bool AtlasWalker::MacroLine(const Line& line) {
  if (line.n < 2) return Fail(line, "macro without a file");
  return RunMacro(line.w[1], line.where, line.depth + 1);
}

bool AtlasWalker::GroupLine(const Line& line) {
  char** w = line.w;
  int n = line.n;
  bool text = n > 1 && std::strcmp(w[1], "-t") == 0;
  // With -t the name, file and parent stand one word further on, and all tests below count from
  // this position.
  int at = text ? 2 : 1;
  if (n <= at) return Fail(line, "group without a name");
  if (n <= at + 1) return Fail(line, "group " + std::string(w[at]) + " without a file");
  std::string name = Name(w[at]);
  auto old = groups_.find(name);
  if (old != groups_.end())
    return Fail(line, "group " + name + " defined again (first at " + old->second.where + ")");
  // The parent is optional, and a missing one doesn't stop the group from being defined. As the
  // group is stored afterwards, one that names itself as parent is reported.
  if (n > at + 2 && !groups_.count(Name(w[at + 2])))
    Fault(line.where, "group " + name + ": parent " + w[at + 2] + " not defined yet");
  groups_[name] = Group{w[at + 1], text, line.where};
  return true;
}

// curgroup, world and region: a group that must be defined already.
bool AtlasWalker::GroupNameLine(const Line& line) {
  if (line.n > 1 && !groups_.count(Name(line.w[1])))
    return Fail(line, line.command + ": no group " + line.w[1]);
  return true;
}

bool AtlasWalker::LabelLine(const Line& line) {
  int c[4];
  for (int k = 0; k < 4; ++k) {
    // Stops at the first missing word, so the loop doesn't read past the terminating null of a
    // short line.
    if (!Number(line.w[k + 1], &c[k]))
      return Fail(line, "label: coordinate " + std::to_string(k + 1) + " missing or not a number");
  }
  // Six words are the command, four coordinates and the name.
  if (line.n < 6) return Fail(line, "label without a name");
  Label l;
  SetRect(&l.r, c[0], c[1], c[2], c[3]);
  l.name = Name(line.w[5]);
  l.where = line.where;
  labels_.push_back(l);
  return true;
}

// loadg and loadopen: a loose image that decodes.
bool AtlasWalker::ImageLine(const Line& line) {
  const std::string& command = line.command;
  if (line.n < 2) return Fail(line, command + " without a file");
  const char* file = line.w[1];
  std::string messages;
  FoundFile f = ReadFound(file, List(SPATH), &messages);
  if (!f.Found()) return Fail(line, command + ": image " + file + " not found");
  if (f.member) {
    return Fail(line, command + ": image " + file + " is inside an archive; images must be loose");
  }
  // A picture used by several maps is decoded once. The path is entered before decoding, so a
  // picture that fails is reported at its first use.
  if (images_.insert(f.path).second) {
    Picture picture;
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(f.bytes.data()),
                                   f.bytes.size());
    if (int16_t status = DecodeMapImage(bytes, &picture)) {
      return Fail(line, f.path + ": not loaded (status=" + std::to_string(status) + ")");
    }
  }
  // A new picture replaces the map, and labels set before it no longer count; loadopen leaves them
  // in place.
  if (command == "loadg") labels_.clear();
  return true;
}

bool AtlasWalker::TextItemsLine(const Line& line) {
  // A fault in the text file is recorded but doesn't stop the macro, unlike a missing image.
  if (line.n > 1) CheckTextItems(line.w[1], line.where);
  return true;
}

// thema and stat: a title and a map file; the topographic title only marks the TopoMap list.
bool AtlasWalker::ThemaLine(const Line& line) {
  if (line.n < 3) return Fail(line, line.command + " needs a title and a file");
  std::string title = line.w[1];
  // Returns before the limit below, so the topographic title takes no place among the 24 entries.
  // The stat command gets no such exception.
  if (line.command == "thema" && (title == "Topographic" || title == "Topography")) {
    topo_ = true;
    return true;
  }
  if (static_cast<int>(themas_.size()) >= kMaxThemas)
    return Fail(line, "more than 24 thematic entries");
  themas_.push_back({line.w[2], line.where});
  return true;
}

bool AtlasWalker::TopoLine(const Line& line) {
  if (line.n < 2) return Fail(line, "topo without a file");
  topo_ = true;
  return true;
}

bool AtlasWalker::MaptypeLine(const Line& line) {
  // The count is tested first because the comparison would otherwise read a null word.
  if (line.n < 2 || std::none_of(std::begin(kMapTypes), std::end(kMapTypes),
                                 [&](const char* t) { return std::strcmp(line.w[1], t) == 0; })) {
    return Fail(line, "maptype: not a map type");
  }
  return true;
}

void AtlasWalker::CheckLabels() {
  for (size_t i = 0; i < labels_.size(); ++i) {
    const Label& a = labels_[i];
    if (!groups_.count(a.name))
      Fault(a.where, "label " + a.name + " leads nowhere (no such group)");
    // The edges belong to the map: a label may reach 639 and 349 exactly.
    if (a.r.left < kScreen.left || a.r.top < kScreen.top || a.r.right > kScreen.right ||
        a.r.bottom > kScreen.bottom) {
      Fault(a.where, "label " + a.name + " falls off the map");
    }
    // Labels that touch read as one: they must keep a pixel apart.
    Rect around = a.r;
    InsetRect(&around, -1, -1);
    // Starting after i takes each pair once, and the later label gets the fault with the earlier
    // one's position in brackets. Overlap is tested before touching, since the grown rectangle
    // would meet an overlapping label as well.
    for (size_t j = i + 1; j < labels_.size(); ++j) {
      Rect out;
      const char* what = SectRect(&a.r, &labels_[j].r, &out)      ? " overlaps "
                         : SectRect(&around, &labels_[j].r, &out) ? " touches "
                                                                  : nullptr;
      if (what) {
        Fault(labels_[j].where, "label " + labels_[j].name + what + a.name + " (" + a.where + ")");
      }
    }
  }
}

void AtlasWalker::CheckTextItems(const std::string& name, const std::string& where) {
  std::string messages;
  FoundFile f = ReadFound(name, List(TPATH), &messages);
  if (!f.Found()) {
    Fault(where, "loadt: text file " + name + " not found");
    return;
  }
  int items = 0, line = 1, preamble = 0;
  bool lineStart = true;
  for (char c : f.bytes) {
    // Counting the heading before the next test keeps its own dot from being taken for text before
    // the first heading. A dot elsewhere in a line opens no item.
    if (lineStart && c == '.') ++items;
    // The program skips what comes before the first heading: a lost heading line turns its
    // item into such text.
    if (items == 0 && preamble == 0 && !isspace(static_cast<unsigned char>(c)) && c != 0x1A)
      preamble = line;
    lineStart = c == '\n';
    line += c == '\n';
  }
  if (preamble > 0)
    Fault(where, "loadt: " + f.path + ": line " + std::to_string(preamble) +
                     ": text before the first heading, which is ignored");
  if (items == 0) Fault(where, "loadt: " + f.path + " has no text items");
  // Exactly 24 items pass; more is a fault because the rest would not be loaded.
  if (items > kMaxTextItems)
    Fault(where, "loadt: " + f.path + " has " + std::to_string(items) + " items; 24 are loaded");
}

void AtlasWalker::CheckIndexes() {
  for (const char* cell : kIndexCells) {
    std::string name = std::string(cell) + ".idx";
    std::string messages;
    FoundFile f = ReadFound(name, APATH, &messages);
    if (!f.Found()) {
      Fault(name, "index file not found");
      continue;
    }
    if (f.member) {
      Fault(f.path, "index file inside an archive cannot be opened");
      continue;
    }
    std::string previous;
    int line = 0;
    // Wrapped as a loose file so that MacroLines can split the index into lines too.
    for (const std::string& text : MacroLines(FoundFile{f.path, false, f.bytes})) {
      ++line;
      char** words = SplitArgs(text.c_str());
      if (Count(words) < 2) continue;
      std::string where = f.path + ":" + std::to_string(line);
      // The last of up to three words is the target: "a b c" leads to c and "a b" to b. With two
      // words, words[2] is the terminating null.
      std::string target = Name(words[2] ? words[2] : words[1]);
      if (!groups_.count(target))
        Fault(where,
              std::string("index entry ") + words[0] + " leads nowhere (no group " + target + ")");
      // Order is compared without regard to case, and equal keys may follow each other. The
      // previous key moves on even after a fault, so in A, C, B, D only B is reported.
      std::string key = Upper(words[0]);
      if (key < previous) Fault(where, std::string("index entry ") + words[0] + " out of order");
      previous = key;
    }
  }
}
