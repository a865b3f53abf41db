#pragma once

#include <optional>
#include <string_view>

#include "core/gamewindow/script_call.h"

class GameWindowModel;
class GsWindowModel;

// The methods page script may call on the client object, the same on the game page and
// on the GS page.
enum class PageMethod { kJsCallClient, kGetGsName, kGetNewMsg };

// The method of a name, compared case-sensitively; nothing for any other name.
std::optional<PageMethod> FindPageMethod(std::string_view name);

// Where the calls of page script go.
class ScriptCallTargets {
 public:
  virtual ~ScriptCallTargets() = default;
  virtual void OnJsCallClient(ScriptArguments arguments) = 0;
  virtual void OnGetGsName(ScriptArguments arguments) = 0;
  virtual void OnGetNewMsg(ScriptArguments arguments) = 0;
};

void RoutePageCall(PageMethod method, ScriptArguments arguments, ScriptCallTargets& targets);
// False, and nothing happens, for a name that is no method of the client object.
bool RoutePageCall(std::string_view method, ScriptArguments arguments, ScriptCallTargets& targets);

// The client object's calls go to the game window's model while there is one, and to the
// GS window's once the GS window exists, whichever page made them: the same call does the
// same from either page.
class PageCallRouter : public ScriptCallTargets {
 public:
  void SetGameWindow(GameWindowModel* game) { game_ = game; }
  void SetGsWindow(GsWindowModel* gs) { gs_ = gs; }

  void OnJsCallClient(ScriptArguments arguments) override;
  void OnGetGsName(ScriptArguments arguments) override;
  void OnGetNewMsg(ScriptArguments arguments) override;

 private:
  GameWindowModel* game_ = nullptr;
  GsWindowModel* gs_ = nullptr;
};
