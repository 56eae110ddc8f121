#pragma once

namespace kit {

// The keyboard a text input asks for.
enum class KeyboardType { Default, ASCIICapable, NumberPad, PhonePad, EmailAddress, DecimalPad };

// The label of the keyboard's return key.
enum class ReturnKeyType { Default, Go, Next, Search, Send, Done };

} // namespace kit
