/*
 * Turns the polled key state into at most one close per press.
 */
#include "app/escape_key.h"

bool EscapeKey::Closes(bool escapeDown, bool mainWindowHasKeys) {
  if (!mainWindowHasKeys || !escapeDown) {
    armed_ = mainWindowHasKeys;
    return false;
  }
  const bool closes = armed_;
  armed_ = false;
  return closes;
}
