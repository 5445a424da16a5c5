# Fits ctest's lines to 80 columns, as `make test` and `make unit` show
# them: ctest pads every test's name to the longest one, and the names of
# parameterised cases run long. A result line keeps its count, its verdict
# and its time whole and cuts the name to the room left ("..." where cut);
# a start line is cut the same way. Every other line (a failing test's
# output, the summary) passes as it is, each line as it comes, so a long
# run shows its progress. Usage: ctest ... | awk -f ctest-lines.awk
function fit(text, room) {
  if (length(text) <= room) return text
  return substr(text, 1, room - 3) "..."
}
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
  line = $0
  sub(/^ +/, "", line)
  count = substr(line, 1, index(line, " ") - 1)
  rest = substr(line, index(line, ": ") + 2)
  # The verdict and the time after the run of padding dots.
  if (match(rest, / \.+ *(\*\*\*)?[A-Z][A-Za-z ]* +[0-9.]+ sec$/)) {
    name = substr(rest, 1, RSTART - 1)
    tail = substr(rest, RSTART)
    sub(/^ \.* */, "", tail)
    sub(/^ +/, "", tail)
    gsub(/ +/, " ", tail)
    room = 80 - length(count) - 2 - length(tail)
    printf "%s %-*s %s\n", count, room, fit(name, room), tail
    fflush()
    next
  }
}
/^ +Start +[0-9]+: / {
  print fit($0, 80)
  fflush()
  next
}
{ print; fflush() }
