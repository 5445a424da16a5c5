# The README for users, installed with the program, from the developers'
# README.md: without the sections on building, testing, installing from
# the source and benchmarking, without the paragraphs marked
# <!-- developers --> ... <!-- end of developers -->, and without the
# comments that mark the captured blocks. The pictures it keeps are
# installed beside it, so their links lose the source tree's doc/.
/^## / {
  skip_section = ($0 ~ /^## (Run it|Test it|Working on Fretolux|Install it|Benchmark figures|Benchmark)$/)
}
/^<!-- developers -->$/ { in_developers = 1; next }
/^<!-- end of developers -->$/ { in_developers = 0; dropped = 1; next }
/^<!-- .* -->$/ { next }
skip_section || in_developers { next }
# (one blank line where a marked paragraph went)
dropped && /^$/ && last_blank { next }
{
  gsub(/\]\(doc\//, "](")
  dropped = 0
  last_blank = ($0 == "")
  print
}
