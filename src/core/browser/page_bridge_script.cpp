#include "core/browser/page_bridge_script.h"

namespace {

// A backslash, "u" and the four lower-case hex digits of `code` (below 0x10000).
void AppendEscape(std::string& out, unsigned code) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
}

// Length of the valid UTF-8 sequence starting `text`, or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text) {
  // Precondition: `text` is not empty, because the lead byte is read unchecked. JsonQuote calls it
  // only while input remains.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned minimum = 0;
  unsigned code = 0;
  // Leads C0, C1 and F5 to FF, as well as ASCII and continuation bytes, fall to the final branch
  // and are refused.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid instead of being read past its
  // end.
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Example: E2 82 AC builds 0x2, then 0x82, then 0x20AC. That is at least 0x800, so the length
    // is 3.
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Rejects overlong forms (E0 80 80 gives 0, below 0x800), values above U+10FFFF that an F4 lead
  // can reach, and UTF-16 surrogate halves.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string JsonQuote(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text.front());
    if (c < 0x80) {
      if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (c < 0x20 || c == 0x7F || c == '<' || c == '>') {
        AppendEscape(out, c);
      } else {
        out += static_cast<char>(c);
      }
      text.remove_prefix(1);
      continue;
    }
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0) {
      AppendEscape(out, 0xFFFD);
      text.remove_prefix(1);
      continue;
    }
    const std::string_view sequence = text.substr(0, length);
    // Line and paragraph separators end a line in older script parsers.
    if (sequence == "\xE2\x80\xA8") {
      AppendEscape(out, 0x2028);
    } else if (sequence == "\xE2\x80\xA9") {
      AppendEscape(out, 0x2029);
    } else {
      // Any other valid sequence is copied as raw UTF-8, which a JSON string and a script string
      // both accept.
      out += sequence;
    }
    text.remove_prefix(length);
  }
  out += '"';
  return out;
}

// In the generated tag(), booleans, null, undefined and objects all become ["o"] without their
// value, so only strings and numbers carry data to the client.
std::string PageBridgeScript(std::span<const std::string> origins, std::string_view token,
                             std::string_view handlerName) {
  std::string list = "[";
  for (std::size_t i = 0; i < origins.size(); ++i) {
    if (i > 0) list += ",";
    list += JsonQuote(origins[i]);
  }
  list += "]";

  // The handler is taken once, before any page script runs, and the object cannot be
  // replaced afterwards.
  std::string script = R"JS((function () {
  'use strict';
  var trusted = )JS" + list +
                       R"JS(;
  if (trusted.indexOf(window.location.origin) < 0) return;
  var handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers[)JS" +
                       JsonQuote(handlerName) + R"JS(];
  if (!handler) return;
  var post = handler.postMessage.bind(handler);
  var token = )JS" + JsonQuote(token) +
                       R"JS(;
  function tag(value) {
    if (typeof value === 'string') return ['s', value];
    if (typeof value === 'number') return ['n', value];
    return ['o'];
  }
  function method(name) {
    return function () {
      var args = [];
      for (var i = 0; i < arguments.length; i++) args.push(tag(arguments[i]));
      post({token: token, method: name, args: args});
    };
  }
  var external = Object.freeze({
    JsCallClient: method('JsCallClient'),
    getGsName: method('getGsName'),
    getNewMsg: method('getNewMsg')
  });
  Object.defineProperty(window, 'external', {value: external, writable: false, configurable: false, enumerable: true});
})();
)JS";
  return script;
}

// The listener is registered for the capture phase on the document, so it sees a click before the
// page's own handlers. It climbs from the target to the nearest "a" element that has an href, and
// sends getAttribute's unresolved text.
std::string LinkReportScript(std::string_view token, std::string_view handlerName) {
  // The handler and its token are taken before any page script runs. Frames have no copy
  // of this listener, and a click inside a frame never reaches the top document's.
  return R"JS((function () {
  'use strict';
  if (window.top !== window) return;
  var handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers[)JS" +
         JsonQuote(handlerName) + R"JS(];
  if (!handler) return;
  var post = handler.postMessage.bind(handler);
  var token = )JS" +
         JsonQuote(token) + R"JS(;
  document.addEventListener('click', function (event) {
    if (!event.isTrusted) return;
    var node = event.target;
    while (node && !(node.nodeType === 1 && node.tagName.toLowerCase() === 'a' && node.hasAttribute('href'))) {
      node = node.parentNode;
    }
    if (node) post({token: token, href: String(node.getAttribute('href'))});
  }, true);
})();
)JS";
}
