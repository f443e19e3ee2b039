#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "file_text.h"
#include "platform/kit/rect.h"

// Follows an atlas as the program would: the start-up macro, every group's map or text, every
// thematic entry, the TopoMap regions, the text items and the name index files. Each fault is
// reported as "where: what", where is "file:line" of the line at fault.
class AtlasWalker {
 public:
  // Runs from the start-up macro; false when anything is at fault.
  bool Check(const std::string& startMacro);
  const std::vector<std::string>& Faults() const { return faults_; }
  int MapsVisited() const { return static_cast<int>(visited_.size()); }

 private:
  struct Label {
    Rect r;
    std::string name;
    std::string where;
  };
  struct Group {
    std::string file;
    bool text = false;
    std::string where;
  };

  // Runs a macro's lines; false when a line would fail and so end it.
  bool RunMacro(const std::string& name, const std::string& from, int depth);
  bool RunLine(char** words, const std::string& where, int depth);

  // A macro line to check: its words (null after the last) and their count, where it stands and
  // how deep in macros. A check returns false when the line would fail and so end its macro.
  struct Line {
    char** w;
    int n;
    const std::string& command;
    const std::string& where;
    int depth;
  };
  using LineCheck = bool (AtlasWalker::*)(const Line& line);
  struct Command {
    const char* word;
    LineCheck check;
  };
  static const Command kCommands[];
  bool Fail(const Line& line, const std::string& what);
  bool MacroLine(const Line& line);
  bool GroupLine(const Line& line);
  bool GroupNameLine(const Line& line);
  bool LabelLine(const Line& line);
  bool ImageLine(const Line& line);
  bool TextItemsLine(const Line& line);
  bool ThemaLine(const Line& line);
  bool TopoLine(const Line& line);
  bool MaptypeLine(const Line& line);
  void VisitMap(const std::string& file, const std::string& from);
  void CheckLabels();
  void CheckTextItems(const std::string& name, const std::string& where);
  void CheckIndexes();
  void Fault(const std::string& where, const std::string& what);

  std::map<std::string, Group> groups_;
  std::vector<std::pair<std::string, std::string>> themas_;  // file, where
  bool topo_ = false;
  std::vector<Label> labels_;
  std::set<std::string> visited_;
  std::set<std::string> images_;  // decoded once each
  std::vector<std::string> faults_;
};
