#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A rewrite in place is marked until it is done, so that the next load can
// tell a file that a crash left half rewritten from a whole one. The mark is
// the extended attribute user.fretolux.rewrite on the file (the old and new
// lengths and checksums) where the file may get one, else a copy of the old
// bytes beside it, ".NAME.rewrite", from which the old list can be had back,
// and a last line that tells the new list the same way.
inline constexpr char kRewriteAttribute[] = "user.fretolux.rewrite";

struct RewriteMark {
  enum Kind { None, Attribute, Copy } kind = None;
  int folder = -1;       // where the copy is
  std::string copyName;  // ".scalefil.rewrite"
};

std::string RewriteCopyName(std::string_view base);

// Marks the rewrite of the file open at `descriptor`, named `base` in
// `folder`. 0 when marked, else the errno of the last way tried.
int MarkRewrite(int folder, const std::string& base, int descriptor, std::string_view oldBytes,
                std::string_view newBytes, RewriteMark& mark);
// Once the file holds the new bytes or the old ones again.
void ClearRewriteMark(int descriptor, const RewriteMark& mark);

// At load: empty when the file (open at `descriptor`, its bytes `bytes`,
// named `name` from the current directory) is whole, else why it is not.
// A copy counts as the mark only where it can be the saving user's own: a
// regular file of one name, of the library file's owner (or this user's),
// that others may not write, in a folder where no other user can swap it,
// and only where the attribute cannot be set. Any other copy is left alone.
std::string CutOffRewrite(const char* name, int descriptor, std::string_view bytes);

// The path of the copy that counts as the mark beside the file `name`
// (through its links), and how many of its first bytes are the old list,
// for the advice; empty when none counts.
std::string RewriteCopyPath(const char* name, std::size_t& oldSize);

// What to do about a file that CutOffRewrite refused, in lines of at most 69
// characters: the command that puts the old list back.
std::vector<std::string> CutOffRewriteRemedy(const char* name);
