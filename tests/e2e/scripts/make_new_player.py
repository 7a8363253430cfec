#!/usr/bin/env python3
"""Writes new_player.txt: a new player's first session as plain driver input.

The opening is the hand-played one of new_player_x.txt, up to the first
battle's fight. From then on a player that reads the game's state plays
through the driver's --control turns, as a person looking at the screen
would: it orders each idle unit onto the nearest coin or enemy (selecting the
unit, bringing the target into view with the arrow keys, a right click on
it) and the cleric, whose skill heals, onto the wounded; it retreats once
enough gold is carried or before anyone falls, goes back to battle until the
purse pays an advertisement and a recruit, then advertises, employs the first
recruit that walks in, saves into slot 0, returns to the title and loads the
slot. Every event it sends is kept
and written out; the driver is deterministic, so the written script replays
the same session without the player.

  tests/e2e/scripts/make_new_player.py BUILD_DIR [OUT]

BUILD_DIR is a built preset's folder (build/default); OUT defaults to
new_player.txt beside this file. Prints the frames at which each step came
about, the numbers tests/session/new_player_run_test.cpp checks at; with
MAKE_NEW_PLAYER_LOG=1 in the environment also each action it sends.
"""
import json
import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile

SLOT_SIZE = 26528  # a save slot file's size
TEAM_PLAYER, TEAM_RECRUIT, TEAM_ENEMY = 0, 1, 2
MODE_APPEAR, MODE_DEAD, MODE_RUN = 2, 8, 16
TMODE_IDLE = 2
ITEM_COIN = 0
FIELD_MODE_TOP = 0
CLS_CLERIC = 17
KIND_CHR_STATUS, KIND_ADVERTISE = 24, 49  # window task kinds

HERE = os.path.dirname(os.path.abspath(__file__))
PLAY_FROM = 1800  # the player takes over the first battle here


def opening():
    """The hand-played opening of new_player_x.txt: its lines after the header
    and before the frame the player takes over, comments and all."""
    lines = open(os.path.join(HERE, "new_player_x.txt")).read().splitlines()
    lines = lines[lines.index("#") + 1:]
    kept = []
    for line in lines:
        if not line.startswith("#") and int(line.split(" ", 1)[0]) >= PLAY_FROM:
            break
        kept.append(line)
    while kept and kept[-1].startswith("#"):
        kept.pop()
    return kept



# Fixed places of the menus (screen pixels).
SYSTEM_DISPATCH, SYSTEM_RETREAT, RETREAT_YES = (60, 40), (60, 140), (60, 180)
DISPATCH_ROWS = [(80, 54), (80, 74), (80, 94), (80, 114)]
TOWN_BATTLE, PLACE_ASSULT = (60, 40), (150, 290)
TOWN_ADVERTISEMENT, ADVERTISE_BUY, ADVERTISE_CANCEL = (60, 100), (98, 147), (88, 167)
TOWN_SAVE, SAVE_ROW0, SAVE_SAVE, SAVE_CANCEL = (81, 120), (74, 140), (78, 250), (148, 250)
TOWN_RETURN_TITLE, RETURN_TITLE_YES = (81, 140), (64, 180)
TITLE_CONTINUE, LOAD_ROW0, LOAD_LOAD = (307, 334), (354, 330), (358, 440)
EMPLOY = (4 + 43, 162 + 9)  # in the status window

GOLD_PER_BATTLE = 65  # carried home before a retreat
STALL_FRAMES = 2500  # with no kill and no coin for so long, the rest are out of reach
GOLD_NEEDED = 50 + 70 + 8 + 2 * 29  # an advertisement and the dearest first recruit


def screen(state, x, z):
    """Where the pointer names world point (x, z), by the pointer's rule."""
    f = state["field"]
    return (x - f["g_field_x"] + 2560) / 8, 240 - (z - f["g_field_z"]) / 8


def screen_chr(state, c):
    """The middle of the box in which the pointer names character c."""
    return screen(state, c["x"], c["z"] + 128)


def clickable(state, sx, sy):
    if not (8 <= sx <= 631 and 8 <= sy <= 471):
        return False
    for w in state["windows"]["list"]:
        if w["open"] and w["x0"] - 8 <= sx <= w["x0"] + w["w"] + 8 and \
                w["y0"] - 24 <= sy <= w["y0"] + w["h"] + 24:
            return False
    return True


class Player:
    def __init__(self, build, folder):
        self.events = []  # (frame, text, comment)
        self.busy = 0
        self.proc = subprocess.Popen(
            [os.path.join(build, "tools", "veldrune-headless"), "--control", "1",
             "--frames", "200000"],
            cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def turn(self):
        line = self.proc.stdout.readline()
        if not line:
            sys.exit("the driver stopped")
        return json.loads(line)

    def send(self, lines):
        self.proc.stdin.write("".join(f"{f} {t}\n" for f, t in lines) + ".\n")
        self.proc.stdin.flush()

    def note(self, frame, comment):
        self.events.append((frame, None, comment))

    def act(self, state, lines, wait):
        """Events at frames after this turn's, relative to it; then busy."""
        f = state["frame"]
        absolute = [(f + d, t) for d, t in lines]
        if os.environ.get("MAKE_NEW_PLAYER_LOG"):
            print(f"{f}: {absolute}", file=sys.stderr)
        self.events += [(a, t, None) for a, t in absolute]
        self.send(absolute)
        self.busy = f + wait

    def click(self, state, xy, wait=12):
        self.act(state, [(1, f"click {int(xy[0])} {int(xy[1])}")], wait)

    def right_click(self, state, xy, wait=6):
        x, y = int(xy[0]), int(xy[1])
        self.act(state, [(1, f"point {x} {y}"), (2, "button right down"),
                         (3, "button right up")], wait)

    def left_click_at(self, state, xy, wait=6):
        x, y = int(xy[0]), int(xy[1])
        self.act(state, [(1, f"point {x} {y}"), (2, "button left down"),
                         (3, "button left up")], wait)

    def bring_into_view(self, state, x, z):
        """The camera scrolled with the arrow keys so that world point (x, z)
        comes to the middle of the field's part that no window covers."""
        f = state["field"]
        if state["globals"]["g_mode"] == 1:
            step = (48, 80)
        elif f["g_field_mode"] == FIELD_MODE_TOP:
            step = (32, 128)
        else:
            step = (48, 256)
        want_x = x + 2560 - 8 * 420
        want_z = z + 8 * (340 - 240)
        self.scroll(state, round((want_x - f["g_field_x"]) / step[0]),
                    round((want_z - f["g_field_z"]) / step[1]))

    def scroll(self, state, dx_frames, dz_frames):
        lines, n = [], max(abs(dx_frames), abs(dz_frames))
        keys = []
        if dx_frames:
            keys.append(("RIGHT" if dx_frames > 0 else "LEFT", abs(dx_frames)))
        if dz_frames:
            keys.append(("UP" if dz_frames > 0 else "DOWN", abs(dz_frames)))
        for k, m in keys:
            lines += [(1, f"key down {k}"), (1 + m, f"key up {k}")]
        self.act(state, sorted(lines), n + 3)


def chrs(state):
    return {c["index"]: c for c in state["chr_game"]}


def has_task(state, name):
    return any(t["name"] == name for t in state["tasks"])


def window_open(state, kind):
    return next((w for w in state["windows"]["list"] if w["kind"] == kind and w["open"]), None)


class Fighter:
    """The battle: each idle unit onto the nearest coin, else the nearest enemy."""

    def __init__(self):
        self.banned = {}   # unit -> targets it could not reach
        self.last = {}     # unit -> (frame, x, z, target) of its last order
        self.tries = {}    # (unit, target) -> orders given
        self.entry_hp = {}  # unit -> its hit points when first seen on the field

    def pick(self, state, unit):
        cs = chrs(state)
        banned = self.banned.setdefault(unit["index"], set())
        coins = [i for i in state["items"] if i["kind"] == ITEM_COIN]
        best = None
        for i in coins:
            d = math.hypot(i["x"] - unit["x"], i["z"] - unit["z"])
            key = ("coin", i["x"], i["z"])
            if d < 2500 and key not in banned and (best is None or d < best[0]):
                best = (d, key, i["x"], i["z"])
        if best:
            return best
        for c in cs.values():
            if c["team"] != TEAM_ENEMY or c["hp"] == 0 or c["mode"] == MODE_DEAD:
                continue
            if ("enemy", c["index"]) in banned:
                continue
            d = math.hypot(c["x"] - unit["x"], c["z"] - unit["z"])
            if best is None or d < best[0]:
                best = (d, ("enemy", c["index"]), c["x"], c["z"] + 128)
        return best

    def stuck(self, state, unit):
        """An order that has moved the unit nowhere for long: its target is banned."""
        last = self.last.get(unit["index"])
        if last is None or unit["tmode"] == TMODE_IDLE:
            return False
        frame, x, z, target = last
        if state["frame"] - frame < 400:
            return False
        if math.hypot(unit["x"] - x, unit["z"] - z) < 64:
            self.banned.setdefault(unit["index"], set()).add(target)
            return True
        self.last[unit["index"]] = (state["frame"], unit["x"], unit["z"], target)
        return False

    def failing(self, state):
        """A unit hit down to an eighth of its hit points in this battle."""
        for c in state["chr_game"]:
            if c["team"] != TEAM_PLAYER or c["index"] >= 8:
                continue
            entered = self.entry_hp.setdefault(c["index"], c["hp"])
            if c["hp"] < c["max_hp"] // 8 and c["hp"] < entered:
                return True
        return False

    @staticmethod
    def wounded(state):
        """The ally most in need of a heal, or None."""
        best = None
        for c in chrs(state).values():
            if c["team"] != TEAM_PLAYER or c["hp"] < 4096 or c["hp"] > c["max_hp"] * 3 // 4:
                continue
            if best is None or c["hp"] * best["max_hp"] < best["hp"] * c["max_hp"]:
                best = c
        return best

    def step(self, p, state):
        """One action, or False when every unit has its order."""
        cs = chrs(state)
        units = [c for c in cs.values() if c["team"] == TEAM_PLAYER and c["index"] < 8]
        for u in units:
            if u["mode"] in (MODE_APPEAR, MODE_DEAD, MODE_RUN):
                continue
            if u["tmode"] != TMODE_IDLE and not self.stuck(state, u):
                continue
            target = self.pick(state, u)
            if u["cls"] == CLS_CLERIC:  # her skill heals: onto the wounded, else coins
                ally = self.wounded(state)
                if ally is not None:
                    target = (0, ("ally", ally["index"], state["frame"] // 600), ally["x"],
                              ally["z"] + 128)
                elif target is not None and target[1][0] != "coin":
                    continue
            elif u["hp"] < u["max_hp"] * 2 // 5 and target is not None and target[1][0] != "coin":
                continue  # it waits for her heal
            if target is None:
                continue
            _, key, tx, tz = target
            if state["pointer"]["g_sel_chr"] != u["index"]:
                sx, sy = screen_chr(state, u)
                if clickable(state, sx, sy):
                    p.left_click_at(state, (sx, sy))
                else:
                    p.click(state, DISPATCH_ROWS[u["index"]])  # dispatched in roster order
                return True
            sx, sy = screen(state, tx, tz)
            if not clickable(state, sx, sy):
                p.bring_into_view(state, tx, tz)
                return True
            p.right_click(state, (sx, sy))
            self.last[u["index"]] = (state["frame"], u["x"], u["z"], key)
            tries = self.tries.get((u["index"], key), 0) + 1
            self.tries[(u["index"], key)] = tries
            if tries >= 3:
                self.banned.setdefault(u["index"], set()).add(key)
            return True
        return False


def main():
    build = os.path.abspath(sys.argv[1])
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "new_player.txt")
    folder = tempfile.mkdtemp()
    try:
        run = os.path.join(build, "run")
        shutil.copy(os.path.join(run, "DATA.BIN"), folder)
        shutil.copytree(os.path.join(run, "sound"), os.path.join(folder, "sound"))
        open(os.path.join(folder, "db.log"), "w").close()
        os.mkdir(os.path.join(folder, "save"))
        os.mkdir(os.path.join(folder, "replay"))
        for s in range(5):
            with open(os.path.join(folder, "save", f"save0{s}.dat"), "wb") as f:
                f.write(bytes(SLOT_SIZE))
        play(Player(build, folder), out)
    finally:
        shutil.rmtree(folder)


def play(p, out):
    signal.signal(signal.SIGTERM, lambda *_: (write(p.events, out, {}), sys.exit("stopped")))
    fixed = []
    for line in opening():
        if not line.startswith("#"):
            frame, text = line.split(" ", 1)
            fixed.append((int(frame), text))
    p.turn()
    p.send(fixed)
    state = p.turn()
    phase, fighter, battles = "wait", Fighter(), 1
    steps = {}
    gold_at_start = 0
    last_progress, progress_frame = None, 0
    phase_frame, last_phase = 0, phase
    while True:
        f = state["frame"]
        g = state["globals"]
        if phase != last_phase:
            phase_frame, last_phase = f, phase
        if f - phase_frame > 40000:
            write(p.events, out, steps)
            sys.exit(f"stuck in {phase} since frame {phase_frame}; the script so far is in {out}")
        if f < PLAY_FROM or f < p.busy:
            p.send([])
            state = p.turn()
            continue
        mode = g["g_mode"]
        done = False
        if f % 500 == 0:
            kills = state.get("battle", {}).get("kill_cnt")
            print(f"frame {f}: {phase}, gold {g['g_gold']}, kills {kills}", file=sys.stderr)
        if phase == "wait":
            phase = "fight"
            p.note(f, f"The player takes over: each idle unit onto the nearest coin or enemy.")
        if phase == "fight":
            carried = g["g_gold"] - gold_at_start
            progress = (g["g_gold"], state["battle"]["kill_cnt"])
            if progress != last_progress:
                last_progress, progress_frame = progress, f
            stalled = f - progress_frame > STALL_FRAMES
            # Home before anyone falls: a fallen member comes back with one
            # hit point and without the experience earned.
            failing = fighter.failing(state)
            if carried >= GOLD_PER_BATTLE or g["g_gold"] >= GOLD_NEEDED or stalled or failing:
                steps.setdefault(f"battle {battles} fought", f)
                p.note(f, '"Retreat", then "Retret": back to town.')
                p.click(state, SYSTEM_RETREAT, 10)
                phase = "retreat"
            elif not fighter.step(p, state):
                p.send([])
        elif phase == "retreat":
            steps.setdefault(f"retreat {battles} (the confirming click's frame)", f + 1)
            p.click(state, RETREAT_YES, 30)
            phase = "to town"
        elif phase == "to town":
            if mode == 1 and has_task(state, "TownCtrl"):
                steps.setdefault(f"town after battle {battles}", f)
                phase = "town"
                p.busy = f + 150
            p.send([])
        elif phase == "town":
            if g["g_gold"] >= GOLD_NEEDED:
                steps.setdefault("rich enough", f)
                p.note(f, '"Advertisement", "Advertise": a board goes up.')
                p.click(state, TOWN_ADVERTISEMENT, 10)
                phase = "advertise"
            else:
                battles += 1
                write(p.events, out, {})  # so far, should a later step fail
                p.note(f, f'Battle {battles}: "Battle", "Assult", the party dispatched.')
                p.click(state, TOWN_BATTLE, 20)
                phase = "assult"
        elif phase == "assult":
            p.click(state, PLACE_ASSULT, 150)
            phase = "dispatch"
        elif phase == "dispatch":
            if mode == 2 and has_task(state, "BattleCtrl"):
                p.click(state, SYSTEM_DISPATCH, 10)
                phase = "dispatch rows"
                rows = 0
            else:
                p.send([])
        elif phase == "dispatch rows":
            p.click(state, DISPATCH_ROWS[rows], 10)
            rows += 1
            if rows == 3:
                gold_at_start = g["g_gold"]
                fighter = Fighter()
                phase = "fight"
        elif phase == "advertise":
            p.click(state, ADVERTISE_BUY, 10)
            phase = "advertised"
        elif phase == "advertised":
            steps.setdefault("advertised", f)
            if window_open(state, KIND_ADVERTISE):
                p.click(state, ADVERTISE_CANCEL, 10)
            else:
                p.send([])
            phase = "recruit"
        elif phase == "recruit":
            cs = chrs(state)
            recruit = next((cs[w["id"]] for w in state["town"]["walkers"]
                            if w["team"] == TEAM_RECRUIT and w["mode"] != MODE_DEAD
                            and w["id"] in cs), None)
            if recruit is None:
                p.send([])
            else:
                sx, sy = screen_chr(state, recruit)
                if clickable(state, sx, sy) and state["pointer"]["g_sel_chr"] != recruit["index"]:
                    steps.setdefault("recruit in town", f)
                    p.note(f, "The recruit who walked in, chosen, then \"Employ\".")
                    p.left_click_at(state, (sx, sy), 8)
                elif state["pointer"]["g_sel_chr"] == recruit["index"]:
                    w = window_open(state, KIND_CHR_STATUS)
                    p.click(state, (w["x0"] + EMPLOY[0], w["y0"] + EMPLOY[1]), 10)
                    phase = "employed"
                else:
                    p.bring_into_view(state, recruit["x"], recruit["z"] + 128)
        elif phase == "employed":
            steps.setdefault("employed", f)
            p.note(f, '"Save", slot 0 (the first row), "Save", then "Cancel".')
            seq = [TOWN_SAVE, SAVE_ROW0, SAVE_SAVE, SAVE_CANCEL]
            p.act(state, [(1 + 10 * i, f"click {x} {y}") for i, (x, y) in enumerate(seq)], 45)
            phase = "saved"
        elif phase == "saved":
            steps.setdefault("saved", f)
            p.note(f, '"Return Title", then "Title".')
            seq = [TOWN_RETURN_TITLE, RETURN_TITLE_YES]
            p.act(state, [(1 + 10 * i, f"click {x} {y}") for i, (x, y) in enumerate(seq)], 30)
            phase = "title"
        elif phase == "title":
            if mode == 0 and has_task(state, "TitleCtrl"):
                steps.setdefault("title again", f)
                p.busy = f + 150  # the title fades in
                phase = "continue"
            p.send([])
        elif phase == "continue":
            steps.setdefault("continue (the frame before its click)", f)
            p.note(f, 'On the title again: "Continue", slot 0, the pointer off the rows, "Load".')
            p.act(state, [(1, "click %d %d" % TITLE_CONTINUE), (11, "click %d %d" % LOAD_ROW0),
                          (12, "point 200 250"), (21, "click %d %d" % LOAD_LOAD)], 25)
            phase = "loaded"
        elif phase == "loaded":
            steps.setdefault("loaded", f)
            done = True
        if done:
            break
        state = p.turn()
    p.proc.terminate()
    p.proc.wait()
    write(p.events, out, steps)


def write(events, out, steps):
    lines = [
        "# A new player's first session, from the title to the load of the save, as",
        "# clicks and keys alone: the opening of new_player_x.txt, then what",
        "# make_new_player.py played from the game's state (run it with --frames as",
        "# tests/session/new_player_run_test.cpp does, in a game folder with its five",
        "# slot files and a replay folder).",
        "#",
    ]
    lines += opening()
    for frame, text, comment in sorted(events, key=lambda e: (e[0], e[1] is not None)):
        lines.append(f"# {comment}" if comment else f"{frame} {text}")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")
    for k, v in steps.items():
        print(f"{k}: frame {v}")


if __name__ == "__main__":
    main()
