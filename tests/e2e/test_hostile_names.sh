#!/usr/bin/env bash
# Library names are bytes, not terminal commands: names holding ESC, CSI and
# OSC sequences (7-bit and 8-bit), NUL, the control bytes and every byte of
# 128..255 show as their code page 437 glyphs, and the pane's title, screen,
# colours, cursor, keypad and mouse modes stay as the program set them.
# Usage: test_hostile_names.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

# The record writers take names as printf %b escapes (\xNN), so NUL needs no
# shell variable; a name is at most 20 bytes.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
name_field() {  # ESCAPED-NAME [LENGTH-BYTE]
  local length
  length=$(printf '%b' "$1" | wc -c)
  [ "$length" -le 20 ] || { echo "name too long: $1" >&2; exit 1; }
  printf "\\x$(printf %02x "${2:-$length}")"
  printf '%b' "$1"
  head -c $((20 - length)) /dev/zero
}
item_record() {  # ESCAPED-NAME [LENGTH-BYTE]: a major scale
  name_field "$@"
  le16 7
  for code in 1 3 5 6 8 10 12 0 0 0 0 0; do le16 $code; done
}
tuning_record() {
  name_field "$@"
  for note in 5 12 8 3 10 5; do le16 $note; done
}

# escaped name | the glyphs the screen must show
cases=(
  '\x1b]0;pwned\x07|←]0;pwned•'
  '\x1b[2J\x1b[?1049l|←[2J←[?1049l'
  '\x1b[?25h\x1b[?1000h|←[?25h←[?1000h'
  '\x1b[31;42mRED\x1b[0m|←[31;42mRED←[0m'
  '\x1bc\x1b[?1h\x1b=|←c←[?1h←='
  '\x9b?1049l\x9d0;x\x07|¢?1049l¥0;x•'
  'A\x00B\x00\x00C\x00|A B  C '
  '\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14|☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶'
  '\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\x7fcaf\xc3\xa9|§▬↨↑↓→←∟↔▲▼⌂caf├⌐'
)
# Bytes 128..255, twenty to a name.
high='ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■'$'\u00a0'
for first in 128 148 168 188 208 228 248; do
  escaped="" last=$((first + 19))
  [ $last -le 255 ] || last=255
  for ((byte = first; byte <= last; byte++)); do escaped+="\\x$(printf %02x $byte)"; done
  cases+=("$escaped|${high:$((first - 128)):$((last - first + 1))}")
done
[ ${#cases[@]} -eq 16 ] || fx_fail "expected 16 names, made ${#cases[@]}"

: >"$FX_RUN/scalefil"
for case in "${cases[@]}"; do item_record "${case%%|*}" >>"$FX_RUN/scalefil"; done
item_record 'Major' >"$FX_RUN/arpegfil"
# A length byte of 255 on a name of 20 bytes: only the 20 show.
tuning_record '\x1b]2;pwned\x07\x1b[?1049l\x1b[' 255 >"$FX_RUN/tuningfi"
[ "$(wc -c <"$FX_RUN/scalefil")" -eq $((16 * 47)) ] || fx_fail "scale file of the wrong size"
[ "$(wc -c <"$FX_RUN/tuningfi")" -eq 33 ] || fx_fail "tuning file of the wrong size"

modes() {
  fx_tmux display-message -p -t 0 \
    'title=#{pane_title} alternate=#{alternate_on} cursor=#{cursor_flag} keypad=#{keypad_flag}/#{keypad_cursor_flag} mouse=#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}#{mouse_all_flag}#{mouse_sgr_flag}#{mouse_utf8_flag} insert=#{insert_flag} origin=#{origin_flag} wrap=#{wrap_flag}'
}
inverse="fg=30 bg=47"

fx_start_pane
fx_tmux select-pane -t 0 -T 'fretolux-e2e'
fx_run_program
fx_wait_for_row 18 'Help is On '
program_modes=$(modes)
[[ $program_modes == title=fretolux-e2e\ * ]] || fx_fail "pane title not as set: $program_modes"
first_screen_rows=$(fx_screen | sed -n '19,25p')

# The current scale's name on the notes line.
expected=${cases[0]#*|}
notes="The notes of C $expected are C D E F G A B "
row=$(fx_row 20)
fx_expect_eq "${row:1:${#notes}}" "$notes" "notes line"

# Every name in the scale browser, right-justified in columns 59..78, and the
# one under the pointer on the status line; then each further name as it is
# scrolled to (the list is longer than the box).
fx_keys s
fx_wait_for 'Selected item - '
tried=0
check_name_row() {  # ROW CASE-INDEX
  local want=${cases[$2]#*|} row
  row=$(fx_row "$1")
  local pad=$((20 - ${#want}))
  fx_expect_eq "${row:58:20}" "$(printf '%*s' $pad '')$want" "name $2 on row $1"
  for column in 59 70 78; do
    fx_expect_eq "$(fx_style_at "$1" $column)" "$inverse" "colours of name $2 at column $column"
  done
  tried=$((tried + 1))
}
for i in $(seq 0 14); do check_name_row $((i + 2)) "$i"; done
for i in $(seq 1 15); do
  fx_keys Down
  want=${cases[$i]#*|}
  fx_wait_until "the status line to show name $i" fx_row_has 1 "Selected item - $want"
done
check_name_row 16 15
fx_expect_eq "$(modes)" "$program_modes" "the pane's modes with every name shown"

# The tuning's name: twenty glyphs although its length byte says 255.
fx_escape
fx_wait_for_row 21 'Set current scale'
fx_keys t
fx_wait_for 'Selected Tuning - '
row=$(fx_row 2)
fx_expect_eq "${row:58:20}" "←]2;pwned•←[?1049l←[" "the tuning's name"
tried=$((tried + 1))
fx_expect_eq "$(modes)" "$program_modes" "the pane's modes with the tuning shown"
fx_keys Enter
fx_wait_for_row 21 'Set current scale'
fx_expect_eq "$(fx_screen | sed -n '19,25p')" "$first_screen_rows" "the menu box after browsing"

fx_keys q
fx_expect_eq "$(fx_wait_for_status)" 0 "exit status"
fx_expect_terminal_restored
fx_expect_eq "$(fx_tmux display-message -p -t 0 '#{pane_title}')" "fretolux-e2e" "pane title after the program"
echo "hostile names tried: $tried"
fx_pass
