#include "screen/terminal/key_decoder.h"

#include "screen/console/cp437_glyphs.h"

namespace {

constexpr std::uint8_t kEscape = 0x1B;

void EmitScan(std::vector<int>& keys, std::uint8_t scanCode) {
  keys.push_back(0);
  keys.push_back(scanCode);
}

// ESC [ n ~ (and rxvt's ^ $ @ finals for the same keys with modifiers).
int TildeKeyScan(int number) {
  switch (number) {
    case 1:
    case 7: return SCAN_HOME;
    case 4:
    case 8: return SCAN_END;
    case 2: return SCAN_INSERT;
    case 3: return SCAN_DELETE;
    case 5: return SCAN_PAGE_UP;
    case 6: return SCAN_PAGE_DOWN;
    case 23: return SCAN_F11;
    case 24: return SCAN_F12;
    default: break;
  }
  if (number >= 11 && number <= 15) return SCAN_F1 + (number - 11);      // F1..F5
  if (number >= 17 && number <= 21) return SCAN_F1 + 5 + (number - 17);  // F6..F10
  return -1;
}

// Final bytes shared by ESC [ and ESC O: cursor keys, Home, End, F1..F4.
int LetterKeyScan(std::uint8_t final) {
  switch (final) {
    case 'A': return SCAN_UP;
    case 'B': return SCAN_DOWN;
    case 'C': return SCAN_RIGHT;
    case 'D': return SCAN_LEFT;
    case 'H': return SCAN_HOME;
    case 'F': return SCAN_END;
    case 'P': return SCAN_F1;
    case 'Q': return SCAN_F1 + 1;
    case 'R': return SCAN_F1 + 2;
    case 'S': return SCAN_F1 + 3;
    default: return -1;
  }
}

// The first parameter of a sequence, or -1 when the parameters are not plain
// numbers (private modes, mouse reports, answers to queries: not keys).
int FirstParameter(const KeyDecoder& decoder) {
  int number = 0;
  bool sawDigit = false;
  for (int i = 0; i < decoder.sequenceLength; ++i) {
    const std::uint8_t byte = decoder.sequence[static_cast<std::size_t>(i)];
    if (byte == ';' || byte == ':') break;
    if (byte < '0' || byte > '9') return -1;
    sawDigit = true;
    if (number < 10000) number = number * 10 + (byte - '0');
  }
  for (int i = 0; i < decoder.sequenceLength; ++i) {
    const std::uint8_t byte = decoder.sequence[static_cast<std::size_t>(i)];
    if (!((byte >= '0' && byte <= '9') || byte == ';' || byte == ':')) return -1;
  }
  return sawDigit ? number : 1;
}

void FinishCsi(const KeyDecoder& decoder, std::uint8_t final, std::vector<int>& keys) {
  if (decoder.sequenceOverflow) return;
  const int number = FirstParameter(decoder);
  if (number < 0) return;
  int scan = -1;
  if (final == '~' || final == '^' || final == '$' || final == '@')
    scan = TildeKeyScan(number);
  else
    scan = LetterKeyScan(final);
  if (scan >= 0) EmitScan(keys, static_cast<std::uint8_t>(scan));
}

void FinishSs3(const KeyDecoder& decoder, std::uint8_t final, std::vector<int>& keys) {
  if (decoder.sequenceOverflow || FirstParameter(decoder) < 0) return;
  if (final == 'M') {  // Enter on the keypad
    keys.push_back(13);
    return;
  }
  const int scan = LetterKeyScan(final);
  if (scan >= 0) EmitScan(keys, static_cast<std::uint8_t>(scan));
}

// Starts a UTF-8 character; the bounds rule out overlong forms, surrogates
// and code points beyond U+10FFFF.
bool StartUtf8(KeyDecoder& decoder, std::uint8_t lead) {
  decoder.lowestNext = 0x80;
  decoder.highestNext = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    decoder.codePoint = lead & 0x1F;
    decoder.continuationsLeft = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    decoder.codePoint = lead & 0x0F;
    decoder.continuationsLeft = 2;
    if (lead == 0xE0) decoder.lowestNext = 0xA0;
    if (lead == 0xED) decoder.highestNext = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    decoder.codePoint = lead & 0x07;
    decoder.continuationsLeft = 3;
    if (lead == 0xF0) decoder.lowestNext = 0x90;
    if (lead == 0xF4) decoder.highestNext = 0x8F;
  } else {
    return false;
  }
  decoder.state = DecoderState::Utf8;
  return true;
}

void FeedGround(KeyDecoder& decoder, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
  switch (byte) {
    case kEscape:
      decoder.state = DecoderState::Escape;
      decoder.escapeSince = nowMs;
      return;
    case 3: keys.push_back(DECODED_BREAK); return;
    case '\r':
    case '\n': keys.push_back(13); return;
    case 127:
    case 8: keys.push_back(8); return;
    default: break;
  }
  if (byte >= 1 && byte <= 26) {
    keys.push_back(byte);  // Tab and the Ctrl-letters
  } else if (byte >= 32 && byte < 127) {
    keys.push_back(byte);
  } else if (byte >= 0x80) {
    StartUtf8(decoder, byte);  // a byte that starts no character is dropped
  }
  // 0 would pose as the first half of a key without a character; 28..31 are
  // no keys the program knows. Both are dropped.
}

void StartSequence(KeyDecoder& decoder, DecoderState state) {
  decoder.state = state;
  decoder.sequenceLength = 0;
  decoder.sequenceOverflow = false;
}

bool OnlyDigitsSoFar(const KeyDecoder& decoder) {
  if (decoder.sequenceLength == 0 || decoder.sequenceOverflow) return false;
  for (int i = 0; i < decoder.sequenceLength; ++i) {
    const std::uint8_t byte = decoder.sequence[static_cast<std::size_t>(i)];
    if (byte < '0' || byte > '9') return false;
  }
  return true;
}

void CollectSequenceByte(KeyDecoder& decoder, std::uint8_t byte) {
  if (decoder.sequenceLength < static_cast<int>(decoder.sequence.size()))
    decoder.sequence[static_cast<std::size_t>(decoder.sequenceLength++)] = byte;
  else
    decoder.sequenceOverflow = true;
}

// Returns false when the byte does not belong to the current state and must be
// read again from the ground state.
bool FeedInSequence(KeyDecoder& decoder, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
  switch (decoder.state) {
    case DecoderState::Escape:
      if (byte == '[') {
        StartSequence(decoder, DecoderState::Csi);
        return true;
      }
      if (byte == 'O') {
        StartSequence(decoder, DecoderState::Ss3);
        return true;
      }
      // Esc followed by anything else: the Esc key, then that byte on its own.
      keys.push_back(27);
      decoder.state = DecoderState::Ground;
      if (byte == kEscape) {
        decoder.state = DecoderState::Escape;
        decoder.escapeSince = nowMs;
        return true;
      }
      return false;
    case DecoderState::Csi:
    case DecoderState::Ss3:
      if (decoder.state == DecoderState::Csi && decoder.sequenceLength == 0 && byte == '[') {
        decoder.state = DecoderState::CsiLinux;
        return true;
      }
      // rxvt ends its shifted keys with '$' (ESC [ 1 1 $), a byte that
      // elsewhere only leads on to the final one.
      if (byte == '$' && decoder.state == DecoderState::Csi && OnlyDigitsSoFar(decoder)) {
        FinishCsi(decoder, byte, keys);
        decoder.state = DecoderState::Ground;
        return true;
      }
      if (byte >= 0x20 && byte <= 0x3F) {
        CollectSequenceByte(decoder, byte);
        return true;
      }
      if (byte >= 0x40 && byte <= 0x7E) {
        if (decoder.state == DecoderState::Csi)
          FinishCsi(decoder, byte, keys);
        else
          FinishSs3(decoder, byte, keys);
        decoder.state = DecoderState::Ground;
        return true;
      }
      decoder.state = DecoderState::Ground;  // broken off: dropped whole
      return false;
    case DecoderState::CsiLinux:
      decoder.state = DecoderState::Ground;
      if (byte >= 'A' && byte <= 'E') {
        EmitScan(keys, static_cast<std::uint8_t>(SCAN_F1 + (byte - 'A')));
        return true;
      }
      return byte >= 0x40 && byte <= 0x7E;
    case DecoderState::Utf8:
      if (byte < decoder.lowestNext || byte > decoder.highestNext) {
        decoder.state = DecoderState::Ground;
        return false;
      }
      decoder.codePoint = (decoder.codePoint << 6) | (byte & 0x3F);
      decoder.lowestNext = 0x80;
      decoder.highestNext = 0xBF;
      if (--decoder.continuationsLeft == 0) {
        decoder.state = DecoderState::Ground;
        const int cp437 = UnicodeToCp437(decoder.codePoint);
        if (cp437 >= 0) keys.push_back(cp437);
      }
      return true;
    case DecoderState::Ground: break;
  }
  return false;
}

}  // namespace

void FeedKeyByte(KeyDecoder& decoder, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
  // A byte arriving late must not join an Esc that has already timed out.
  FeedKeyTime(decoder, nowMs, keys);
  if (decoder.state != DecoderState::Ground && FeedInSequence(decoder, byte, nowMs, keys)) return;
  FeedGround(decoder, byte, nowMs, keys);
}

void FeedKeyTime(KeyDecoder& decoder, long nowMs, std::vector<int>& keys) {
  const long deadline = KeyDecoderDeadline(decoder);
  if (deadline < 0 || nowMs < deadline) return;
  if (decoder.state == DecoderState::Escape) keys.push_back(27);
  decoder.state = DecoderState::Ground;  // an unfinished sequence is dropped
}

long KeyDecoderDeadline(const KeyDecoder& decoder) {
  switch (decoder.state) {
    case DecoderState::Escape:
    case DecoderState::Csi:
    case DecoderState::CsiLinux:
    case DecoderState::Ss3: return decoder.escapeSince + ESCAPE_TIMEOUT_MS;
    case DecoderState::Ground:
    case DecoderState::Utf8: break;
  }
  return -1;
}
