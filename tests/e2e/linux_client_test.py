#!/usr/bin/env python3
"""The Linux client's whole journey, played through the X server against the sample site.

Runs inside one private X display with a compositor (so the launcher's alpha is real) and a
session bus: see linux_client.sh. Each test class packs the sample distribution into the
real client, pointed at a sample site on free ports, starts it and drives it with the
pointer and keys. What the pages saw comes back through the site's report log; what the
windows look like comes from screenshots, checked against the sample's sprites and saved as
artifacts.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

import desktop
from desktop import Display, wait_for
from sample_site import SampleSite, pack_for_site

ARGS = None
SAMPLE = None  # the Sample, read at start
SCREEN = (1280, 800)
ADAPTER = r"[0-9a-f]{2}(-[0-9a-f]{2}){5}"


# ---------------------------------------------------------------------------------------
# The sample distribution and what it draws.

class Sample:
    """The sample distribution: the records of its cg.txt and its pictures."""

    def __init__(self, folder):
        self.sections = {}
        section = None
        with open(os.path.join(folder, "cg.txt"), encoding="utf-8-sig") as f:
            for line in f:
                line = line.strip()
                if line.startswith("[") and line.endswith("]"):
                    section = self.sections.setdefault(line[1:-1], {})
                elif section is not None and "=" in line and not line.startswith((";", "#")):
                    key, _, value = line.partition("=")
                    value = value.strip()
                    section[key.strip()] = int(value) if re.fullmatch(r"-?\d+", value) else value
        self.settings = self.sections["global"]
        self.style = Image.open(os.path.join(folder, "style.png")).convert("RGBA")
        self.picture = Image.open(os.path.join(folder, "main1.png")).convert("RGBA")
        self.link_face = Image.open(os.path.join(folder, "1_n.png")).convert("RGBA")

    def records(self, prefix, count_key):
        return [self.sections[f"{prefix}{n}"] for n in range(1, self.settings[count_key] + 1)]

    def links(self):
        return self.records("link", "linkCount")

    def game_button(self, button_type):
        return next(b for b in self.records("gamebutton", "gameButtonCount") if b["type"] == button_type)

    def pic(self, number):
        return self.sections[f"gamePic{number}"]

    def edge_size(self, n):
        """Width and height of frame piece n (1 top-left ... 8 bottom-right)."""
        pic = self.pic(self.settings[f"edgeImage{n}"])
        return pic["width"], pic["height"]

    def edge_colour(self, n):
        """Frame pieces are solid colours."""
        pic = self.pic(self.settings[f"edgeImage{n}"])
        return self.style.getpixel((pic["x"], pic["y"]))[:3]

    def face(self, number):
        """The normal face (top row) of title-bar button sprite `number`."""
        pic = self.pic(number)
        return self.style.crop((pic["x"], pic["y"], pic["x"] + pic["width"], pic["y"] + pic["height"]))


def over(pixel, background):
    """A translucent pixel as the compositor shows it over the background."""
    *rgb, a = pixel
    return tuple(round((c * a + d * (255 - a)) / 255) for c, d in zip(rgb, background))


def near(actual, expected, tolerance=3):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))


class Client:
    """One run of the packed client, in a private home and working folder."""

    def __init__(self, program, work, *args):
        home = os.path.join(work, "home")
        os.makedirs(home, exist_ok=True)
        # Where the desktop keeps downloads: pages must never put anything there.
        self.downloads = os.path.join(home, "Downloads")
        os.makedirs(self.downloads, exist_ok=True)
        os.makedirs(os.path.join(home, ".config"), exist_ok=True)
        with open(os.path.join(home, ".config", "user-dirs.dirs"), "w") as f:
            f.write('XDG_DOWNLOAD_DIR="$HOME/Downloads"\n')
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   NO_AT_BRIDGE="1",
                   # WebKit's DMA-BUF renderer leaves pages white in X screenshots under Xvfb.
                   WEBKIT_DISABLE_DMABUF_RENDERER="1")
        self.output_path = os.path.join(work, "client-output.txt")
        self.output = open(self.output_path, "w")
        self.process = subprocess.Popen([program, *args], cwd=work, env=env, stdout=self.output,
                                        stderr=subprocess.STDOUT)

    def stop(self):
        desktop.end_process(self.process)
        self.output.close()


# ---------------------------------------------------------------------------------------
# Playing a page inside a client window.

class Page:
    """A page shown in a window of the client, found by the window's role and the page's name."""

    def __init__(self, case, role, name):
        self.case, self.role, self.name = case, role, name
        self.offset = None  # the page area's origin inside the window
        self.calibrated_for = None  # window rectangle and page size the offset was learnt with

    @property
    def site(self):
        return self.case.site

    @property
    def display(self):
        return self.case.display

    def window(self):
        return self.display.window(self.role)

    def layout(self):
        layouts = self.site.find(kind="layout", page=self.name)
        if not layouts:
            raise AssertionError(f"the {self.name} page reported no layout")
        return layouts[-1]

    def wait_inner(self, size, since=0):
        """Waits until the page reports this viewport size (its window changed state)."""
        return self.site.wait(f"the {self.name} page at {size[0]}x{size[1]}", since=since, page=self.name,
                              kind="layout", where=lambda e: e["inner"] == list(size))

    def calibrate(self, at=(200, 40)):
        """Clicks a quiet spot of the page and learns from the page where its area lies in the window."""
        w = self.window()
        since = self.site.mark()
        self.display.click(w.x + at[0], w.y + at[1])
        report = self.site.wait(f"the {self.name} page to see a click", since=since, kind="pointer", page=self.name,
                                button=0)
        self.offset = (at[0] - report["client"][0], at[1] - report["client"][1])
        self.calibrated_for = self.state()
        return self.offset

    def state(self):
        return (self.window().rect, self.layout()["inner"])

    def assume_offset(self, offset):
        """For a page whose place in its window is known beforehand."""
        self.offset = offset
        self.calibrated_for = self.state()

    def point(self, control):
        """Screen point at the middle of one of the page's controls."""
        if self.offset is None or self.calibrated_for != self.state():
            self.calibrate()
        r = self.layout()["controls"][control]
        w = self.window()
        return (w.x + self.offset[0] + r["x"] + r["width"] // 2, w.y + self.offset[1] + r["y"] + r["height"] // 2)

    def press(self, control):
        """Clicks a control of the page and returns the log position before the click."""
        since = self.site.mark()
        self.display.click(*self.point(control))
        return since

    def calls(self, since=0):
        return [e["args"] for e in self.site.find(since, kind="call", page=self.name)]

    def wait_call(self, code, since, what=None, args=None, timeout=desktop.DEFAULT_TIMEOUT):
        """The first call with this code (or with exactly these arguments) from `since` on."""
        def match(entry):
            return entry["args"] == args if args else entry["args"][:1] == [code]
        entry = self.site.wait(what or f"ClientCallJs({code}, ...) on the {self.name} page", since=since, kind="call",
                               page=self.name, where=match, timeout=timeout)
        return entry["args"]


class ClientCase(unittest.TestCase):
    """Starts the sample site and one packed client for the whole class."""

    first_url = ""
    arguments = ()
    launcher_query = ""  # added to the launcher page's address

    @classmethod
    def setUpClass(cls):
        cls.display = Display()
        cls.work = tempfile.mkdtemp(prefix=cls.__name__ + "-", dir=ARGS.work)
        cls.site = SampleSite(ARGS.python)
        cls.addClassCleanup(cls.site.stop)
        program = pack_for_site(ARGS.cgpack, ARGS.client, ARGS.sample, cls.site.port, cls.first_url, cls.work,
                                cls.launcher_query)
        cls.client = Client(program, cls.work, *[a.format(site=cls.site.base) for a in cls.arguments])
        cls.addClassCleanup(cls.client.stop)
        desktop.WATCHED[:] = [cls.client.process]
        cls.addClassCleanup(desktop.WATCHED.clear)

    @classmethod
    def tearDownClass(cls):
        # The next class starts on an empty screen: the windows go when the program has gone.
        desktop.WATCHED.clear()
        cls.client.stop()
        wait_for(lambda: not [w for w in cls.display.visible() if w.role], "the client's windows to close")

    def tearDown(self):
        result = self._outcome.result
        failed = any(test is self for test, _ in result.failures + result.errors)
        if failed:
            self.save(f"failed-{self.id().rsplit('.', 1)[-1]}")
            with open(self.client.output_path, errors="replace") as f:
                sys.stderr.write(f"--- client output ---\n{f.read()[-4000:]}\n")
            sys.stderr.write("--- the site's last reports ---\n")
            for entry in self.site.entries()[-30:]:
                sys.stderr.write(f"{entry}\n")

    def save(self, name, image=None):
        image = image or self.display.screenshot()
        os.makedirs(ARGS.artifacts, exist_ok=True)
        image.save(os.path.join(ARGS.artifacts, name + ".png"))
        return image

    def rest_pointer(self):
        """Parks the pointer where it hovers over no button (faces change under the pointer)."""
        self.display.move(SCREEN[0] // 2, SCREEN[1] - 150)

    def assert_pixels(self, image, window, checks, what):
        """checks: (x, y, expected colour) in window coordinates."""
        wrong = []
        for x, y, expected in checks:
            actual = image.getpixel((window.x + x, window.y + y))
            if not near(actual, expected):
                wrong.append(f"({x},{y}) is {actual}, expected {expected}")
        self.assertFalse(wrong, f"{what}: " + "; ".join(wrong))

    def face_checks(self, pic_number, left, top):
        """A few pixels of a button's normal face placed at (left, top)."""
        face = SAMPLE.face(pic_number)
        points = [(2, 2), (face.width // 2, 3), (face.width - 3, face.height - 3), (3, face.height - 4)]
        return [(left + x, top + y, face.getpixel((x, y))[:3]) for x, y in points]

    def frame_checks(self, width, height, maximised):
        """The frame pieces' colours where a window of this size draws them."""
        edge = SAMPLE.edge_colour
        if maximised:
            return [(width // 2, 3, edge(2)), (width // 2, 24, edge(2))]
        return [(1, 20, edge(1)), (width // 2, 3, edge(2)), (width - 2, 20, edge(3)),
                (1, height // 2, edge(4)), (width - 2, height // 2, edge(5)),
                (1, height - 2, edge(6)), (width // 2, height - 2, edge(7)), (width - 2, height - 2, edge(8))]


def button_left(width, x, maximised):
    """Where a title-bar button with this `x` sits in a window of this width."""
    return width + x - (0 if maximised else SAMPLE.edge_size(5)[0])


def colour_of(value):
    """A colour written as 0x00BBGGRR, as RGB."""
    return (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


def wait_painted(display, window, x, y, colours, what, tolerance=3):
    """Waits until a pixel of a window shows one of the colours (pages paint after they load)."""
    def painted():
        image = display.screenshot()
        pixel = image.getpixel((window.x + x, window.y + y))
        return image if any(near(pixel, c, tolerance) for c in colours) else None
    return wait_for(painted, what)


# ---------------------------------------------------------------------------------------

class LauncherJourney(ClientCase):
    """From the launcher's news page to the game window, as a player starts the game."""

    def test_launcher_shows_its_picture_and_page_and_the_start_link_opens_the_game(self):
        launcher = self.display.wait_window("launcher")
        picture = SAMPLE.picture
        self.assertEqual((launcher.width, launcher.height), picture.size)

        page = Page(self, "launcher", "launcher")
        link = [v for v in SAMPLE.links() if v["type"] == 4][-1]
        page.wait_inner((link["width"], link["height"]))  # the page, shown in its area
        page.assume_offset((link["x"], link["y"]))  # the page area's place in the picture
        start = page.layout()["controls"]["start"]
        self.rest_pointer()
        image = wait_painted(self.display, launcher, link["x"] + start["x"] + start["width"] // 2,
                             link["y"] + start["y"] + 4, [(240, 208, 138)], "the launcher page to be painted", 40)
        self.save("launcher", image)

        # What lies under the launcher: the screen beside it.
        background = image.getpixel((launcher.x + launcher.width + 2, launcher.y + launcher.height // 2))
        face_link = SAMPLE.links()[0]
        corner = (2, picture.height - 3)
        self.assert_pixels(image, launcher, [
            (100, 30, over(picture.getpixel((100, 30)), background)),  # opaque body
            (5, 5, over(picture.getpixel((5, 5)), background)),  # translucent border, blended
            corner + (over(picture.getpixel(corner), background),),  # cut-away corner
            (face_link["x"] + 3, face_link["y"] + 3, over(SAMPLE.link_face.getpixel((3, 3)), background)),
        ], "launcher picture")

        since = self.site.mark()
        self.display.click(*page.point("start"))
        game = self.display.wait_window("game")
        load = self.site.wait("the game page", since=since, kind="load", page="game")
        self.assertEqual(load["href"], self.site.url("game.html"))
        self.assertEqual(load["bridge"], "function", "the game page has no window.external")
        self.display.wait_gone("launcher")
        self.assertEqual((game.x, game.y, game.width, game.height), (0, 0) + SCREEN, "the game window opens maximised")


class LauncherAdvertisement(ClientCase):
    """The launcher's page with an advertisement from another origin that tries to choose the
    game address and to save files: it gets neither, and the page's own start link still works."""

    launcher_query = "?ad=steer"
    steered = "/steered.html"  # the address the advertisement wants opened as the game

    def test_the_advertisement_hands_over_nothing_and_saves_nothing(self):
        self.display.wait_window("launcher")
        link = [v for v in SAMPLE.links() if v["type"] == 4][-1]
        page = Page(self, "launcher", "launcher")
        page.wait_inner((link["width"], link["height"]))
        page.assume_offset((link["x"], link["y"]))
        self.site.wait("the advertisement", kind="load", page="steer")
        slot = page.layout()["controls"]["ad"]
        ad = Page(self, "launcher", "steer")
        ad.assume_offset((link["x"] + slot["x"], link["y"] + slot["y"]))

        # It posts the launcher's link message itself, in every form it can guess.
        since = ad.press("post")
        posted = self.site.wait("the advertisement's messages", since=since, kind="steer", action="post")
        self.assertTrue(posted["handler"], "the advertisement saw no handler to post to: nothing was tried")
        self.display.window("launcher")
        # The player clicks its link written like the start link.
        since = ad.press("link")
        self.site.wait("the click in the advertisement", since=since, kind="steer", action="link")
        self.display.window("launcher")
        # It navigates itself to an address carrying the marker.
        since = ad.press("navigate")
        self.site.wait("the advertisement at the marked address", since=since, kind="load", page="steer",
                       where=lambda e: "client://loadgame|" in e["href"])
        self.display.window("launcher")
        # Its download links: one with `download`, one answered as an attachment.
        ad.press("save")
        ad.press("attachment")

        # The page's own start link still hands over the game address.
        since = page.press("start")
        self.display.wait_window("game")
        load = self.site.wait("the game page", since=since, kind="load", page="game")
        self.assertEqual(load["href"], self.site.url("game.html"))
        self.display.wait_gone("launcher")
        requested = [e["path"] for e in self.site.find(kind="request") if e["path"].startswith(self.steered)]
        self.assertEqual(requested, [], "the advertisement's address was opened")
        self.assertEqual(os.listdir(self.client.downloads), [], "a page saved a file")
        home = os.path.dirname(self.client.downloads)
        self.assertEqual(sorted(n for n in os.listdir(home) if not n.startswith(".")), ["Downloads"])


class LauncherPageNavigatesToTheMarker(ClientCase):
    """The launcher page's own document navigating to an address that carries the marker
    further in (here its very first load) hands over that whole address."""

    launcher_query = "?client://loadgame|"

    def test_the_whole_address_opens_in_the_game_window(self):
        self.display.wait_window("game")
        address = self.site.url("launcher.html?client://loadgame|")
        self.site.wait("the marked address in the game window", kind="load", page="launcher",
                       where=lambda e: e["href"] == address and e["bridge"] == "function")
        self.display.wait_gone("launcher")


class GameWindowCase(ClientCase):
    """The client started on the game address from its command line."""

    first_url = "1"
    arguments = ("{site}game.html",)

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.game = Page(cls, "game", "game")
        cls.display.wait_window("game")
        cls.site.wait("the game page", kind="load", page="game")


class GameWindowStates(GameWindowCase):
    def test_maximised_normal_and_full_screen(self):
        band = SAMPLE.edge_size(2)[1]
        canvas = (27, 22, 18)  # the game's background, inside its canvas
        game = self.game
        window = game.window()
        self.assertEqual(window.rect, (0, 0) + SCREEN)
        game.wait_inner((SCREEN[0], SCREEN[1] - band))
        self.assertEqual(game.calibrate(), (0, band), "the page area of the maximised window")
        self.rest_pointer()
        image = wait_painted(self.display, window, 40, 400, [canvas], "the game page to be painted", 8)
        image = self.save("game-maximised", image)
        close, maximise, restore = (SAMPLE.game_button(t) for t in (5, 6, 10))
        w = SCREEN[0]
        self.assert_pixels(image, window, self.frame_checks(w, SCREEN[1], True)
                           + self.face_checks(close["image"], button_left(w, close["x"], True), close["y"])
                           + self.face_checks(restore["image"], button_left(w, restore["x"], True), restore["y"]),
                           "maximised frame")

        # The restore button gives the first normal window: the configured size, centred.
        since = self.site.mark()
        self.display.click(button_left(w, restore["x"], True) + 10, restore["y"] + 10)
        normal = (SAMPLE.settings["minGameWidth"], SAMPLE.settings["minGameHeight"])
        left = [SAMPLE.edge_size(4)[0], SAMPLE.edge_size(5)[0]]
        bottom = SAMPLE.edge_size(7)[1]
        game.wait_inner((normal[0] - sum(left), normal[1] - band - bottom), since)
        rect = ((SCREEN[0] - normal[0]) // 2, (SCREEN[1] - normal[1]) // 2) + normal
        window = wait_for(lambda: (lambda g: g if g.rect == rect else None)(game.window()),
                          f"the normal window at {rect}")
        self.assertEqual(game.calibrate(), (left[0], band), "the page area of the normal window")
        self.rest_pointer()
        image = wait_painted(self.display, window, left[0] + 40, 400, [canvas], "the page repainted", 8)
        image = self.save("game-normal", image)
        w = normal[0]
        self.assert_pixels(image, window, self.frame_checks(w, normal[1], False)
                           + self.face_checks(close["image"], button_left(w, close["x"], False), close["y"])
                           + self.face_checks(maximise["image"], button_left(w, maximise["x"], False), maximise["y"]),
                           "normal frame")

        # The page asks for full screen and back; the window returns to where it was.
        since = game.press("cmd-10-5")
        game.wait_inner(SCREEN, since)
        # The page may see its new size before the X server reports the window's new place.
        wait_for(lambda: game.window().rect == (0, 0) + SCREEN, "the full-screen window")
        since = game.press("cmd-10-4")
        game.wait_inner((normal[0] - sum(left), normal[1] - band - bottom), since)
        wait_for(lambda: game.window().rect == rect, "the normal window again")

        # F8 does the same from the keyboard.
        since = self.site.mark()
        self.display.key("F8")
        game.wait_inner(SCREEN, since)
        since = self.site.mark()
        self.display.key("F8")
        game.wait_inner((normal[0] - sum(left), normal[1] - band - bottom), since)


class GamePageBridge(GameWindowCase):
    """Page and client calling each other in the game window."""

    def test_identity_answers_command_7(self):
        since = self.game.press("cmd-7")
        args = self.game.wait_call("5", since)
        self.assertEqual(len(args), 2, args)
        self.assertRegex(args[1], rf"^{ADAPTER},127\.0\.0\.1,{re.escape(SAMPLE.settings['from'])}$")
        self.assertTrue(self.site.find(since, kind="request", path="/ip"), "the IP-echo page was not asked")
        self.assertEqual(self.site.find(since, kind="call")[-1]["types"], ["string", "string"])

    def test_page_text_reaches_the_page_as_data(self):
        # The IP-echo reply is outside text: quotes, backslashes and a closing script tag in it
        # must arrive as the same characters, not run as code.
        payload = "a\"b'c\\d</script><b>e`${x}"
        self.site.set_ip_echo(payload)
        self.addCleanup(self.site.set_ip_echo, None)
        since = self.game.press("cmd-7")
        args = self.game.wait_call("5", since)
        self.assertRegex(args[1], rf"^{ADAPTER},")
        self.assertEqual(args[1].split(",", 1)[1], f"{payload},{SAMPLE.settings['from']}")

    def test_command_given_as_a_number_does_nothing(self):
        since = self.game.press("cmd-7n")
        self.site.wait("the page's call", since=since, kind="command", page="game")
        sentinel = self.game.press("cmd-7")
        self.game.wait_call("5", sentinel)
        self.assertEqual([a for a in self.game.calls(since) if a[0] == "5"], [self.game.wait_call("5", sentinel)],
                         "JsCallClient(7) with a number answered too")

    def test_right_click_reaches_the_page_as_calls_2_and_3_and_opens_no_menu(self):
        point = self.game.point("game")
        before = {w.wid for w in self.display.visible()}
        since = self.site.mark()
        self.display.click(*point, button=3)
        self.game.wait_call("3", since)
        self.assertEqual(self.game.calls(since), [["2", f"{point[0]},{point[1]}"], ["3", f"{point[0]},{point[1]}"]])
        # A later left click has been seen by the page: any menu would be open by now.
        self.game.calibrate()
        self.assertEqual({w.wid for w in self.display.visible()} - before, set(), "a window (a menu?) opened")
        self.assertFalse(self.site.find(since, kind="pointer", button=2), "the page itself saw the right button")

    def test_untrusted_frame_has_no_window_external(self):
        frame = self.site.wait("the frame page", kind="load", page="frame")
        self.assertEqual(frame["listener"], "frame")
        self.assertNotEqual(frame["bridge"], "function")
        game = self.site.find(kind="load", page="game")[0]
        self.assertEqual(game["bridge"], "function")


class TrustedFrames(ClientCase):
    """A game page whose own-origin frame calls the client, beside a frame of another origin."""

    first_url = "1"
    arguments = ("{site}framed.html",)

    def test_same_origin_frame_reaches_the_client_and_a_foreign_one_does_not(self):
        inner = self.site.wait("the same-origin frame", kind="load", page="inner")
        self.assertEqual(inner["bridge"], "function")
        self.site.wait("the frame's call", kind="command", page="inner", text='JsCallClient("7")')
        args = self.site.wait("the identity on the top page", kind="call", page="framed",
                              where=lambda e: e["args"][:1] == ["5"])["args"]
        self.assertRegex(args[1], rf"^{ADAPTER},127\.0\.0\.1,{re.escape(SAMPLE.settings['from'])}$")
        foreign = self.site.wait("the foreign frame", kind="load", page="frame")
        self.assertNotEqual(foreign["bridge"], "function")


class FunctionKeys(GameWindowCase):
    """F1 to F12 (F8 aside) and the page, from a client that has not forwarded keys yet."""

    def test_forwarding_starts_with_command_3(self):
        self.game.calibrate()  # the page has the keyboard focus
        since = self.site.mark()
        self.display.key("F5")
        self.site.wait("F5 in the page", since=since, kind="key", page="game", key="F5")
        self.assertFalse([a for a in self.game.calls(since) if a[0] == "6"], "F5 forwarded before command 3")

        self.game.press("cmd-3")
        self.game.calibrate()
        since = self.site.mark()
        self.display.key("F2")
        self.display.key("a")  # everything pressed before has reached the page once it sees this
        self.site.wait("the key a", since=since, kind="key", page="game", key="a")
        self.game.wait_call("6", since, "F2 forwarded", args=["6", "1"], timeout=5)
        self.assertFalse(self.site.find(since, kind="key", page="game", key="F2"), "a forwarded F2 reached the page too")


class HeldFunctionKey(GameWindowCase):
    """Forwarding, once on, stays on: a client of its own, so no other test sees it on."""

    def test_held_key_is_forwarded_at_most_every_200_ms_and_the_next_key_at_once(self):
        self.game.press("cmd-3")
        self.game.calibrate()
        since = self.site.mark()
        # Hold F5: the X server repeats it after a delay. Each forwarded press lies at least
        # 200 ms after the one before, so however fast the key repeats, at most one press
        # per 200 ms of holding is forwarded; the others go on to the page.
        held = time.monotonic()
        self.display.xdotool("keydown", "F5", "sleep", 1.5, "keyup", "F5")
        held = time.monotonic() - held
        self.display.key("F3")
        self.display.key("a")
        self.site.wait("the key a", since=since, kind="key", page="game", key="a")
        self.game.wait_call("6", since, "F3 pressed after the release to be forwarded", args=["6", "2"], timeout=5)
        forwarded = [a for a in self.game.calls(since) if a[0] == "6"]
        self.assertEqual(forwarded[0], ["6", "4"], forwarded)
        self.assertEqual(forwarded[-1], ["6", "2"], f"F5 forwarded after its release: {forwarded}")
        presses = len(forwarded) - 1 + len(self.site.find(since, kind="key", page="game", key="F5"))
        self.assertGreater(presses, 1, "the held key did not repeat")
        self.assertLessEqual(len(forwarded) - 1, 1 + int(held / 0.2),
                             f"more F5 presses forwarded than one per 200 ms in {held:.2f} s of holding")


class GsWindow(GameWindowCase):
    """The GS window: loaded by the server command, named and signalled by its page."""

    def gs_button(self):
        w = self.game.window()
        maximised = w.rect == (0, 0) + SCREEN
        rec = SAMPLE.game_button(13)
        pic = SAMPLE.pic(rec["image"])
        left = button_left(w.width, rec["x"], maximised)
        return (w.x + left, w.y + rec["y"], pic["width"], pic["height"])

    def caption_samples(self, seconds):
        """Whether the GS button shows its caption, sampled for a while."""
        x, y, width, height = self.gs_button()
        colour = colour_of(SAMPLE.game_button(13)["color"])
        samples = []
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            crop = self.display.screenshot().crop((x, y, x + width, y + height))
            samples.append(any(near(p, colour, 40) for p in crop.getdata()))
            time.sleep(0.1)
        return samples

    def title_extent(self, image):
        """Rightmost column of the game window's band showing the title colour."""
        colour = colour_of(SAMPLE.settings["titleColor"])
        left, top = SAMPLE.settings["titlex"], SAMPLE.settings["titley"]
        columns = [x for x in range(left, left + 500) for y in range(top, top + 16)
                   if near(image.getpixel((x, y)), colour, 30)]
        return max(columns, default=0)

    def test_server_command_title_gs_page_name_and_blinking(self):
        game = self.game
        self.rest_pointer()
        before = self.title_extent(self.display.screenshot())
        self.assertGreater(before, 0, "no title drawn in the band")

        since = game.press("cmd-6")
        gs_load = self.site.wait("the GS page of server 12", since=since, kind="load", page="gs")
        self.assertEqual(gs_load["href"], self.site.url("gs.html?n=12"))
        self.assertEqual(gs_load["bridge"], "function")
        self.assertFalse(self.display.visible("gs"), "the GS window stays hidden after the server command")
        self.rest_pointer()
        wait_for(lambda: self.title_extent(self.display.screenshot()) > before + 15, "the title to grow by -North")

        # The GS page named itself and announced news while hidden: the GS button shows and blinks.
        self.site.wait("getNewMsg from the GS page", since=since, kind="command", page="gs",
                       text='getNewMsg("1")')
        samples = self.caption_samples(2.5)
        self.assertIn(True, samples, "the GS button's caption never showed")
        self.assertIn(False, samples, "the GS button's caption did not blink")

        # Pressing the GS button opens the window over the game window and stops the blinking.
        x, y, width, height = self.gs_button()
        since = self.site.mark()
        self.display.click(x + width // 2, y + height // 2)
        gs = self.display.wait_window("gs")
        w = game.window()
        self.assertEqual(gs.rect, (w.x + w.width - 590, w.y + 28, 440, 411))
        self.site.wait("the GS page reloaded", since=since, kind="load", page="gs")
        samples = self.caption_samples(1.5)
        self.assertNotIn(False, samples, "the GS button kept blinking while the GS window is open")

        gs_page = Page(self, "gs", "gs")
        self.assertEqual(gs_page.calibrate((220, 40)), (3, 27), "the GS page area")
        self.rest_pointer()
        image = wait_painted(self.display, gs, 3 + 300, 27 + 300, [(0, 0, 0), (38, 31, 25)], "the GS page painted", 8)
        image = self.save("gs", image)
        self.assert_pixels(image, gs, self.frame_checks(gs.width, gs.height, False)[:1]
                           + self.frame_checks(gs.width, gs.height, False)[2:]
                           + self.face_checks(4, 404, 0), "GS frame")
        strip = image.crop((gs.x + 10, gs.y + 4, gs.x + 250, gs.y + 24))
        self.assertGreater(sum(1 for p in strip.getdata() if min(p) >= 235), 10, "no white title in the GS strip")

        # The GS page reaches the game window too: its command 7 answers on the game page.
        since = gs_page.press("gs-7")
        game.wait_call("5", since)

        # Closed again, news from the game page makes the button blink once more.
        self.display.click(gs.x + 404 + 14, gs.y + 13)
        self.display.wait_gone("gs")
        since = game.press("gs-msg")
        self.site.wait("getNewMsg from the game page", since=since, kind="command", page="game")
        self.rest_pointer()
        samples = self.caption_samples(2.5)
        self.assertIn(False, samples, "getNewMsg with the GS window closed did not start the blinking")


class EndByCommand(GameWindowCase):
    """Command 1 ends the program: a client of its own, so the other tests keep theirs."""

    def test_command_1_ends_the_program(self):
        self.game.point("cmd-1")
        desktop.WATCHED.clear()
        self.game.press("cmd-1")
        code = wait_for(lambda: self.client.process.poll() is not None, "the client to end") and \
            self.client.process.returncode
        self.assertEqual(code, 0)


def main():
    global ARGS, SAMPLE
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True, help="the plain Linux client program")
    parser.add_argument("--cgpack", required=True)
    parser.add_argument("--sample", required=True, help="the sample configuration folder")
    parser.add_argument("--work", required=True)
    parser.add_argument("--artifacts", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.python = sys.executable
    os.makedirs(ARGS.work, exist_ok=True)
    SAMPLE = Sample(ARGS.sample)
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
    compositor = subprocess.Popen(["xcompmgr"], stderr=subprocess.DEVNULL)
    try:
        program = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2)
    finally:
        compositor.terminate()
        compositor.wait()
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
