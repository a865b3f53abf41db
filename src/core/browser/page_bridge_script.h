#pragma once

#include <span>
#include <string>
#include <string_view>

// The page script a client injects at the start of a document to give page script its
// window.external object, for engines that let a host inject script and receive posted
// messages (the Linux client). The object is defined only in documents whose origin is one
// of `origins`, in the form OriginOf gives them, which is the form the page's own
// location.origin takes. Its methods JsCallClient, getGsName and getNewMsg post
//   {token, method, args}
// to the message handler `handlerName`, each argument tagged with its script type so that
// the client can tell a string from a number: ["s", text], ["n", number] or ["o"] for
// anything else. `token` marks the messages of this script; documents the script was not
// injected into cannot know it.
std::string PageBridgeScript(std::span<const std::string> origins, std::string_view token,
                             std::string_view handlerName);

// The page script a client injects at the start of the top-level document only of the
// launcher's page, whose links may carry the game address in a form the engine refuses to
// navigate to (a "|" in the host part). A click of the player's on a link (one the input
// devices made, not page script) posts {token, href}, href the link's raw attribute text,
// to the message handler `handlerName`. `token` marks the messages of this script, as for
// PageBridgeScript: frames, which run no copy of it, cannot know it.
std::string LinkReportScript(std::string_view token, std::string_view handlerName);

// `text` as a JSON string literal, safe to stand anywhere in script: quotes, backslashes,
// control characters, "<" and the line and paragraph separators are escaped. Invalid
// UTF-8 bytes become U+FFFD.
std::string JsonQuote(std::string_view text);
