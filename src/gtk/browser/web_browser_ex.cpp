/*
 * Builds and drives one WebKit view for the client's page areas. Create fills a user content
 * manager with a style sheet hiding scroll bars and, as the options ask, a bridge script and a
 * link report script, each posting to a named message handler under a random token; it then makes
 * the view, silences context menus and script dialogs, and connects the policy, load and download
 * signals. Incoming messages count only when they carry the matching token. Each navigation
 * decision, link report and failed top-level load goes to the navigation handler, whose true
 * answer drops it. Create must run first: before it every other call finds no view and does
 * nothing.
 */
#include "gtk/browser/web_browser_ex.h"

#include <cmath>
#include <cstdint>
#include <random>

#include "core/browser/page_bridge_script.h"

namespace {

// These names must equal the detail after "script-message-received::" in Create, or the registered
// handler's messages reach no callback.
constexpr char kExternalHandler[] = "external";
constexpr char kLinkHandler[] = "clickedLink";

// No scroll bars in any frame; the page itself cannot scroll either.
constexpr char kNoScrollBarsStyle[] =
    "html, body { overflow: hidden !important; }\n"
    "::-webkit-scrollbar { display: none !important; }\n";

// Runs against whatever document is showing when ApplyDarkPageStyle is called; a document with no
// body yet is left as it is.
constexpr char kDarkPageStyleScript[] = R"JS((function () {
  var body = document.body;
  if (!body) return;
  body.setAttribute('scroll', 'no');
  body.bgColor = 'black';
  body.style.overflow = 'hidden';
  body.style.border = 'none';
  body.style.backgroundColor = 'black';
})();
)JS";

// Calls the global function by name with the arguments as data.
constexpr char kCallFunctionBody[] =
    "var f = window[name];\n"
    "if (typeof f !== 'function') return;\n"
    "var list = [];\n"
    "for (var i = 0; i < count; i++) list.push(String(args[String(i)]));\n"
    "f.apply(window, list);\n";

// Four 32-bit draws, each printed as eight hex digits (nine bytes with the terminator), give a
// 32-character token.
std::string RandomToken() {
  std::random_device device;
  std::string token;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    g_snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
    token += part;
  }
  return token;
}

// An absent or non-string property yields an empty string; the property's reference is released
// either way.
std::string StringProperty(JSCValue* object, const char* name) {
  JSCValue* value = jsc_value_object_get_property(object, name);
  std::string result;
  if (jsc_value_is_string(value)) {
    gchar* text = jsc_value_to_string(value);
    result = text;
    g_free(text);
  }
  g_object_unref(value);
  return result;
}

// A tagged argument of the injected object: strings stay strings; a number arrives as the
// 32-bit integer script engines pass for whole numbers, or as "other" when it has a
// fraction or lies beyond that range.
ScriptValue ReadArgument(JSCValue* tagged) {
  // Anything but a tagged array, an unknown tag or a value not matching its tag leaves the
  // argument default-constructed.
  ScriptValue argument;
  if (!jsc_value_is_array(tagged)) return argument;
  const std::string tag = [&] {
    JSCValue* kind = jsc_value_object_get_property_at_index(tagged, 0);
    std::string text;
    if (jsc_value_is_string(kind)) {
      gchar* raw = jsc_value_to_string(kind);
      text = raw;
      g_free(raw);
    }
    g_object_unref(kind);
    return text;
  }();
  JSCValue* value = jsc_value_object_get_property_at_index(tagged, 1);
  if (tag == "s" && jsc_value_is_string(value)) {
    gchar* text = jsc_value_to_string(value);
    argument = ScriptValue::String(text);
    g_free(text);
  } else if (tag == "n" && jsc_value_is_number(value)) {
    const double number = jsc_value_to_double(value);
    // For example 42.0 becomes I4(42), while 2.5 fails the truncation test and 4294967296 lies
    // above INT32_MAX; both stay default.
    if (number == std::trunc(number) && number >= INT32_MIN && number <= INT32_MAX) {
      argument = ScriptValue::I4(static_cast<std::int32_t>(number));
    }
  }
  g_object_unref(value);
  return argument;
}

}  // namespace

// Every handler here was connected with this as its data, so disconnecting by data removes exactly
// them; context_ is borrowed from the view, so it loses its handlers but no reference.
CWebBrowserEx::~CWebBrowserEx() {
  if (context_ != nullptr) g_signal_handlers_disconnect_by_data(context_, this);
  if (content_ != nullptr) {
    g_signal_handlers_disconnect_by_data(content_, this);
    g_object_unref(content_);
  }
  if (view_ != nullptr) {
    g_signal_handlers_disconnect_by_data(view_, this);
    g_object_unref(view_);
  }
}

GtkWidget* CWebBrowserEx::Create(const Options& options) {
  content_ = webkit_user_content_manager_new();
  WebKitUserStyleSheet* style = webkit_user_style_sheet_new(kNoScrollBarsStyle, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                            WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  webkit_user_content_manager_add_style_sheet(content_, style);
  webkit_user_style_sheet_unref(style);

  // The token is made before the script source because the source carries it; only the injected
  // object can then present it back in its messages.
  if (options.scriptOrigins) {
    scriptOrigins_ = options.scriptOrigins;
    token_ = RandomToken();
    g_signal_connect(content_, "script-message-received::external", G_CALLBACK(OnExternalMessage), this);
    webkit_user_content_manager_register_script_message_handler(content_, kExternalHandler);
    const std::string source = PageBridgeScript(scriptOrigins_->List(), token_, kExternalHandler);
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content_, script);
    webkit_user_script_unref(script);
  }
  if (options.reportNavigations) {
    // Every frame can post to a registered handler; only the top document's listener
    // knows the token.
    linkToken_ = RandomToken();
    g_signal_connect(content_, "script-message-received::clickedLink", G_CALLBACK(OnLinkMessage), this);
    webkit_user_content_manager_register_script_message_handler(content_, kLinkHandler);
    const std::string source = LinkReportScript(linkToken_, kLinkHandler);
    // Injected into the top frame only, so frames never learn linkToken_ even though they can post
    // to the same handler.
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content_, script);
    webkit_user_script_unref(script);
  }

  // Sinking the floating reference gives this object a reference of its own, balanced by the
  // destructor's unref after a container has taken and dropped its own.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content_, nullptr));
  g_object_ref_sink(view_);
  webkit_web_view_set_background_color(view_, &options.background);
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);

  // No context menu and no script dialogs, ever.
  g_signal_connect(
      view_, "context-menu",
      G_CALLBACK(+[](WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) { return TRUE; }),
      nullptr);
  // Returning TRUE marks the signal handled, so the engine shows no menu or dialog of its own.
  g_signal_connect(view_, "script-dialog",
                   G_CALLBACK(+[](WebKitWebView*, WebKitScriptDialog*, gpointer) { return TRUE; }), nullptr);
  // Always connected; OnDecidePolicy lets every decision take its default course while no
  // navigation handler is set.
  g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
  if (options.reportNavigations) g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
  // Left alone, the engine saves what a page offers for download (a link with `download`,
  // an answer marked as an attachment) into the user's folders without asking.
  context_ = webkit_web_view_get_context(view_);
  // The context serves every view, so this fires for any view's downloads; OnDownloadStarted picks
  // out this view's.
  g_signal_connect(context_, "download-started", G_CALLBACK(OnDownloadStarted), this);
  gtk_widget_show(GTK_WIDGET(view_));
  return GTK_WIDGET(view_);
}

void CWebBrowserEx::Navigate(const std::string& url) {
  if (view_ != nullptr) webkit_web_view_load_uri(view_, url.c_str());
}

void CWebBrowserEx::CallScriptFunction(const std::string& name, const std::vector<std::string>& args) {
  if (view_ == nullptr) return;
  // The engine takes numbers, strings and dictionaries as arguments: the list goes as a
  // dictionary of its items by position.
  GVariantBuilder list;
  // For args {"a", "b"} the list becomes {"0": "a", "1": "b"} and count is 2; the function body
  // reads args[String(i)] for i below count.
  g_variant_builder_init(&list, G_VARIANT_TYPE("a{sv}"));
  for (std::size_t i = 0; i < args.size(); ++i) {
    g_variant_builder_add(&list, "{sv}", std::to_string(i).c_str(), g_variant_new_string(args[i].c_str()));
  }
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&arguments, "{sv}", "name", g_variant_new_string(name.c_str()));
  // The count travels separately because the dictionary carries no length the body could read.
  g_variant_builder_add(&arguments, "{sv}", "count", g_variant_new_int32(static_cast<std::int32_t>(args.size())));
  g_variant_builder_add(&arguments, "{sv}", "args", g_variant_builder_end(&list));
  // No callback is given, so the result and any script error are dropped.
  webkit_web_view_call_async_javascript_function(view_, kCallFunctionBody, -1, g_variant_builder_end(&arguments),
                                                 nullptr, nullptr, nullptr, nullptr, nullptr);
}

void CWebBrowserEx::ApplyDarkPageStyle() {
  if (view_ == nullptr) return;
  webkit_web_view_evaluate_javascript(view_, kDarkPageStyleScript, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

gboolean CWebBrowserEx::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                       CWebBrowserEx* self) {
  // Returning FALSE leaves the decision to the engine's default handling.
  if (!self->onNavigation_) return FALSE;
  const gchar* uri = nullptr;
  bool topDocument = false;
  // Answers for frames and subresources return unhandled at once; navigation and new-window
  // actions take the else branch, reported with topDocument false.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // The answer to the top-level document's own load: the one point before the document
    // changes at which the engine says whose navigation it is.
    WebKitResponsePolicyDecision* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
    uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
    topDocument = true;
  } else {
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  }
  // Only a true answer drops the navigation: the decision is ignored and TRUE stops further
  // handling of the signal.
  if (uri == nullptr || !self->onNavigation_(uri, topDocument)) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void CWebBrowserEx::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, CWebBrowserEx* self) {
  // Other load events (started, redirected, committed) are not passed on.
  if (event == WEBKIT_LOAD_FINISHED && self->onLoadFinished_) self->onLoadFinished_();
}

void CWebBrowserEx::OnExternalMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, CWebBrowserEx* self) {
  JSCValue* message = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_object(message) || !self->onPageCall_) return;
  // Only the injected object knows the token; and the document showing now must still be
  // one of a trusted origin.
  if (StringProperty(message, "token") != self->token_) return;
  const gchar* uri = webkit_web_view_get_uri(self->view_);
  if (uri == nullptr || !self->scriptOrigins_ || !self->scriptOrigins_->Trusts(uri)) return;

  PageCall call;
  call.method = StringProperty(message, "method");
  JSCValue* args = jsc_value_object_get_property(message, "args");
  if (jsc_value_is_array(args)) {
    JSCValue* length = jsc_value_object_get_property(args, "length");
    const int count = jsc_value_to_int32(length);
    g_object_unref(length);
    // Each element is read by position and malformed ones become default values, so the handler
    // still sees the same argument count and order the script wrote.
    for (int i = 0; i < count; ++i) {
      JSCValue* tagged = jsc_value_object_get_property_at_index(args, static_cast<guint>(i));
      call.args.push_back(ReadArgument(tagged));
      g_object_unref(tagged);
    }
  }
  g_object_unref(args);
  // A message without an args array still reaches the handler, with an empty argument list.
  self->onPageCall_(call);
}

void CWebBrowserEx::OnLinkMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, CWebBrowserEx* self) {
  JSCValue* message = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_object(message) || !self->onNavigation_) return;
  if (self->linkToken_.empty() || StringProperty(message, "token") != self->linkToken_) return;
  JSCValue* href = jsc_value_object_get_property(message, "href");
  if (jsc_value_is_string(href)) {
    gchar* text = jsc_value_to_string(href);
    const std::string url = text;
    g_free(text);
    // Link reports are always marked as the top-level document's; the handler's answer is not used
    // here.
    self->onNavigation_(url, true);
  }
  g_object_unref(href);
}

// Returning TRUE stops the engine from showing its error page for the failed load.
gboolean CWebBrowserEx::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError*, CWebBrowserEx* self) {
  // Only the top-level document's loads fail here: an address the engine cannot show (an
  // unknown scheme) ends up here instead of at an answer.
  if (uri == nullptr || !self->onNavigation_) return FALSE;
  // A dropped load shows no error page.
  return self->onNavigation_(uri, true) ? TRUE : FALSE;
}

void CWebBrowserEx::OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, CWebBrowserEx* self) {
  // Downloads started by other views sharing the context are left alone.
  if (webkit_download_get_web_view(download) == self->view_) webkit_download_cancel(download);
}
