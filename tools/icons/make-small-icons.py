#!/usr/bin/env python3
"""Draws the small pictures of the main window (16 by 16 each) into data/icons/small.svg.

The drawing is a sheet of cells, 16 to a row; picture n sits in column n % 16 of row n // 16, which is the
index the program uses. Cells left empty are indexes without a picture. Run it again after changing a
picture here; the build packs the drawing into ZJSYS.DAT.
"""
import math
import os

BLUE, DBLUE, GREEN, DGREEN, RED, ORANGE = "#2f6db5", "#1d4a80", "#3a9a3a", "#23692a", "#c83232", "#e08a1e"
YELLOW, GREY, DARK, PAPER, LINE = "#f2c21b", "#8a8a8a", "#404040", "#ffffff", "#5a5a5a"
BALL = "#c8dc32"


def doc(fill=PAPER):
    return (f'<path d="M3.5 1.5h6l3 3v10h-9z" fill="{fill}" stroke="{LINE}"/>'
            f'<path d="M9.5 1.5v3h3" fill="none" stroke="{LINE}"/>')


def lines(x=5, y=6, w=6, n=4, color=GREY):
    return "".join(f'<path d="M{x} {y + 2 * i + .5}h{w}" stroke="{color}"/>' for i in range(n))


def folder(color=YELLOW):
    return (f'<path d="M1.5 3.5h5l1 1.5h7v8.5h-13z" fill="{color}" stroke="#9a7a10"/>'
            f'<path d="M1.5 6.5h13" stroke="#9a7a10"/>')


def disk(color=BLUE):
    return (f'<rect x="1.5" y="1.5" width="13" height="13" rx="1" fill="{color}" stroke="{DBLUE}"/>'
            f'<rect x="4" y="2" width="8" height="5" fill="{PAPER}"/><rect x="4" y="10" width="8" height="4" fill="#d0d0d0"/>'
            f'<rect x="9" y="3" width="2" height="3" fill="{DARK}"/>')


def printer():
    return (f'<rect x="4.5" y="1.5" width="7" height="5" fill="{PAPER}" stroke="{LINE}"/>'
            f'<rect x="1.5" y="6.5" width="13" height="6" rx="1" fill="#b0b0b0" stroke="{DARK}"/>'
            f'<rect x="4.5" y="10.5" width="7" height="4" fill="{PAPER}" stroke="{LINE}"/>'
            f'<circle cx="12.5" cy="8.5" r=".8" fill="{GREEN}"/>')


def globe(color=BLUE):
    return (f'<circle cx="8" cy="8" r="6.5" fill="#cfe3f7" stroke="{color}"/>'
            f'<ellipse cx="8" cy="8" rx="3" ry="6.5" fill="none" stroke="{color}"/>'
            f'<path d="M1.5 8h13M2.5 4.5h11M2.5 11.5h11" stroke="{color}"/>')


def envelope(color=PAPER):
    return (f'<rect x="1.5" y="3.5" width="13" height="9" fill="{color}" stroke="{LINE}"/>'
            f'<path d="M1.5 3.5l6.5 5.5 6.5-5.5" fill="none" stroke="{LINE}"/>')


def person(cx=8, cy=4.5, s=1.0, color=BLUE):
    r = 2.6 * s
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#f0c8a0" stroke="{DARK}" stroke-width=".8"/>'
            f'<path d="M{cx - 5 * s} {cy + 10 * s}v-2c0-2.5 {2 * s}-4 {5 * s}-4s{5 * s} 1.5 {5 * s} 4v2z" '
            f'fill="{color}" stroke="{DARK}" stroke-width=".8"/>')


def woman(color="#d04a8a"):
    # A head with long hair over a dress that widens to the hem.
    return (f'<path d="M5.2 5.5c-.4-3 1-4.3 2.8-4.3s3.2 1.3 2.8 4.3z" fill="#7a4a20"/>'
            f'<circle cx="8" cy="4.5" r="2.4" fill="#f0c8a0" stroke="{DARK}" stroke-width=".8"/>'
            f'<path d="M6 8h4l3 6.5h-10z" fill="{color}" stroke="{DARK}" stroke-width=".8" stroke-linejoin="round"/>')


def people(color=BLUE):
    return person(5.5, 4, .8, GREEN) + person(10, 5, .9, color)


def bracket(color=BLUE):
    return (f'<path d="M1.5 2.5h4v4h-4M1.5 9.5h4v4h-4M5.5 4.5h4v7h-4M9.5 8h5" fill="none" stroke="{color}" '
            f'stroke-width="1.6"/>')


def ball(color=BALL, seam="#ffffff"):
    return (f'<circle cx="8" cy="8" r="6.5" fill="{color}" stroke="#7a8a10"/>'
            f'<path d="M3 3.5c3 2 3 7 0 9M13 3.5c-3 2-3 7 0 9" fill="none" stroke="{seam}" stroke-width="1.2"/>')


def shuttle():
    return (f'<path d="M3 2.5l4 8h2l4-8z" fill="{PAPER}" stroke="{LINE}"/>'
            f'<path d="M5 2.5l2.5 8M11 2.5l-2.5 8" stroke="{GREY}"/>'
            f'<circle cx="8" cy="12.5" r="2.5" fill="{RED}" stroke="{DARK}" stroke-width=".6"/>')


def squashball():
    return (f'<circle cx="8" cy="8" r="5.5" fill="{DARK}"/>'
            f'<circle cx="6" cy="6" r="1" fill="{YELLOW}"/><circle cx="9.5" cy="6" r="1" fill="{YELLOW}"/>')


def paddle(color=RED):
    return (f'<circle cx="7" cy="6.5" r="5" fill="{color}" stroke="#701818"/>'
            f'<path d="M10 10l4 4" stroke="#8a5a2a" stroke-width="2.4" stroke-linecap="round"/>'
            f'<circle cx="12" cy="4" r="1.5" fill="{PAPER}" stroke="{LINE}" stroke-width=".6"/>')


def target():
    return (f'<circle cx="8" cy="8" r="6.5" fill="{DARK}"/><circle cx="8" cy="8" r="4.5" fill="{RED}"/>'
            f'<circle cx="8" cy="8" r="2.5" fill="{GREEN}"/><circle cx="8" cy="8" r="1" fill="{PAPER}"/>')


def judogi():
    return (f'<path d="M3 3.5l3-2h4l3 2 1.5 4-2.5 1-1-2v8h-6v-8l-1 2-2.5-1z" fill="{PAPER}" stroke="{LINE}"/>'
            f'<path d="M5 10h6" stroke="{DARK}" stroke-width="1.6"/><path d="M6 1.5l2 4 2-4" fill="none" stroke="{LINE}"/>')


def pickleball():
    holes = "".join(f'<circle cx="{x}" cy="{y}" r=".9" fill="#a07800"/>' for x, y in
                    ((8, 4.5), (5, 7), (11, 7), (8, 8.5), (6, 11), (10, 11)))
    return f'<circle cx="8" cy="8" r="6.5" fill="{YELLOW}" stroke="#a07800"/>' + holes


def court(color=GREEN, line=PAPER):
    return (f'<rect x="1.5" y="3.5" width="13" height="9" fill="{color}" stroke="{DARK}"/>'
            f'<path d="M8 3.5v9M3.5 5.5h9v5h-9z" fill="none" stroke="{line}"/>')


def mat(color="#3a70c0"):
    return (f'<rect x="1.5" y="2.5" width="13" height="11" fill="{color}" stroke="{DARK}"/>'
            f'<rect x="4" y="5" width="8" height="6" fill="{RED}" opacity=".85"/>')


def ttable():
    return (f'<rect x="1.5" y="4.5" width="13" height="6" fill="{DGREEN}" stroke="{DARK}"/>'
            f'<path d="M8 3v8M1.5 7.5h13" stroke="{PAPER}"/><path d="M3 10.5v3M13 10.5v3" stroke="{DARK}"/>')


def dartboard_court():
    return f'<rect x="1.5" y="1.5" width="13" height="13" fill="#6a4a2a" stroke="{DARK}"/>' + \
        f'<g transform="translate(2 2) scale(.75)">{target()}</g>'


def clock(color=BLUE, face=PAPER):
    return (f'<circle cx="8" cy="8" r="6.5" fill="{face}" stroke="{color}" stroke-width="1.4"/>'
            f'<path d="M8 4v4h3" fill="none" stroke="{DARK}" stroke-width="1.3"/>')


def calendar(color=RED):
    return (f'<rect x="1.5" y="2.5" width="13" height="12" fill="{PAPER}" stroke="{LINE}"/>'
            f'<rect x="1.5" y="2.5" width="13" height="3" fill="{color}"/>'
            + "".join(f'<rect x="{3 + 3 * c}" y="{7 + 2.5 * r}" width="2" height="1.5" fill="{GREY}"/>'
                      for r in range(3) for c in range(4)))


def grid(color=BLUE):
    return (f'<rect x="1.5" y="2.5" width="13" height="11" fill="{PAPER}" stroke="{color}"/>'
            f'<path d="M1.5 6.5h13M1.5 10h13M6 2.5v11M10.5 2.5v11" stroke="{color}"/>'
            f'<rect x="2" y="3" width="12" height="3" fill="{color}" opacity=".35"/>')


def star(color=YELLOW, cx=8, cy=8, r=6.5):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    return f'<polygon points="{" ".join(pts)}" fill="{color}" stroke="#a07800" stroke-width=".8"/>'


def check(color=GREEN, w=2.4):
    return f'<path d="M2.5 8.5l3.5 3.5 7.5-8" fill="none" stroke="{color}" stroke-width="{w}" stroke-linecap="round"/>'


def gear(color=GREY):
    teeth = "".join(
        f'<rect x="7" y="0.8" width="2" height="3" fill="{color}" transform="rotate({a} 8 8)"/>' for a in range(0, 360, 45))
    return teeth + f'<circle cx="8" cy="8" r="5" fill="{color}"/><circle cx="8" cy="8" r="2" fill="{PAPER}"/>'


def magnifier(color=DARK):
    return (f'<circle cx="6.5" cy="6.5" r="4.5" fill="#cfe3f7" stroke="{color}" stroke-width="1.6"/>'
            f'<path d="M10 10l4.5 4.5" stroke="{color}" stroke-width="2.4" stroke-linecap="round"/>')


def note(color="#fff49a"):
    return (f'<path d="M2.5 2.5h11v8l-3 3h-8z" fill="{color}" stroke="#a09020"/>'
            f'<path d="M13.5 10.5h-3v3" fill="#e0d060" stroke="#a09020"/>' + lines(4, 5, 7, 3, "#a09020"))


def warning():
    return (f'<path d="M8 1.5l6.8 12.5h-13.6z" fill="{YELLOW}" stroke="#a07800" stroke-linejoin="round"/>'
            f'<rect x="7.2" y="5.5" width="1.6" height="4.5" fill="{DARK}"/><rect x="7.2" y="11" width="1.6" height="1.6" fill="{DARK}"/>')


def question():
    return (f'<circle cx="8" cy="8" r="6.5" fill="{BLUE}"/>'
            f'<path d="M5.8 6.2c0-1.5 1-2.4 2.3-2.4s2.2.8 2.2 2c0 1.6-2.3 1.8-2.3 3.6" fill="none" stroke="{PAPER}" stroke-width="1.6"/>'
            f'<circle cx="8" cy="11.8" r="1" fill="{PAPER}"/>')


def info():
    return (f'<circle cx="8" cy="8" r="6.5" fill="{BLUE}"/>'
            f'<rect x="7.1" y="6.8" width="1.8" height="5.5" fill="{PAPER}"/><circle cx="8" cy="4.6" r="1.1" fill="{PAPER}"/>')


def monitor():
    return (f'<rect x="1.5" y="2.5" width="13" height="9" rx="1" fill="#cfe3f7" stroke="{DARK}"/>'
            f'<path d="M6 14.5h4M8 11.5v3" stroke="{DARK}" stroke-width="1.4"/>')


def door():
    return (f'<rect x="2.5" y="1.5" width="8" height="13" fill="#b07840" stroke="#6a4010"/>'
            f'<circle cx="8.5" cy="8" r=".8" fill="{YELLOW}"/>'
            f'<path d="M9 8h5.5M12.5 5.8l2.2 2.2-2.2 2.2" fill="none" stroke="{RED}" stroke-width="1.6"/>')


def phone():
    return (f'<rect x="4.5" y="1.5" width="7" height="13" rx="1.2" fill="{DARK}"/>'
            f'<rect x="5.5" y="3" width="5" height="8" fill="#cfe3f7"/><circle cx="8" cy="12.8" r=".7" fill="{PAPER}"/>')


def database(color=BLUE):
    return (f'<path d="M2.5 3.5v9c0 1.4 2.5 2.5 5.5 2.5s5.5-1.1 5.5-2.5v-9" fill="{color}" stroke="{DBLUE}"/>'
            f'<ellipse cx="8" cy="3.5" rx="5.5" ry="2" fill="#8fb8e8" stroke="{DBLUE}"/>'
            f'<path d="M2.5 7.5c0 1.4 2.5 2.5 5.5 2.5s5.5-1.1 5.5-2.5" fill="none" stroke="{DBLUE}"/>')


def lock():
    return (f'<path d="M5 7.5v-2.5a3 3 0 0 1 6 0v2.5" fill="none" stroke="{DARK}" stroke-width="1.6"/>'
            f'<rect x="3.5" y="7.5" width="9" height="7" rx="1" fill="{YELLOW}" stroke="#a07800"/>')


def coins():
    return "".join(f'<ellipse cx="{x}" cy="{y}" rx="4" ry="1.8" fill="{YELLOW}" stroke="#a07800"/>'
                   for x, y in ((6, 12.5), (6, 10.5), (6, 8.5), (10.5, 12.5), (10.5, 10.5)))


def flag(color=RED):
    return (f'<path d="M3.5 1.5v13" stroke="{DARK}" stroke-width="1.4"/>'
            f'<path d="M4 2h9l-2 3 2 3h-9z" fill="{color}" stroke="{DARK}" stroke-width=".6"/>')


def checkered():
    cells = "".join(f'<rect x="{4 + 2.25 * c}" y="{2 + 2 * r}" width="2.25" height="2" fill="{DARK}"/>'
                    for r in range(3) for c in range(4) if (r + c) % 2 == 0)
    return (f'<path d="M3.5 1.5v13" stroke="{DARK}" stroke-width="1.4"/>'
            f'<rect x="4" y="2" width="9" height="6" fill="{PAPER}" stroke="{DARK}" stroke-width=".6"/>' + cells)


def scale():
    return (f'<path d="M8 2v10M3 4.5h10" stroke="{DARK}" stroke-width="1.3"/>'
            f'<path d="M1.5 9l1.5-4.5 1.5 4.5zM11.5 9l1.5-4.5 1.5 4.5z" fill="{YELLOW}" stroke="#a07800"/>'
            f'<rect x="4.5" y="12.5" width="7" height="2" fill="{DARK}"/>')


def camera():
    return (f'<rect x="1.5" y="4.5" width="9" height="7" rx="1" fill="{DARK}"/>'
            f'<path d="M10.5 7l4-2.5v7l-4-2.5z" fill="{DARK}"/><circle cx="5" cy="8" r="1.5" fill="{RED}"/>')


def live():
    return (f'<circle cx="8" cy="8" r="6.5" fill="none" stroke="{RED}" stroke-width="1.2"/>'
            f'<circle cx="8" cy="8" r="3.5" fill="{RED}"/>')


def pin(color=RED, dx=0, dy=0, s=1.0):
    return (f'<g transform="translate({dx} {dy}) scale({s})"><path d="M8 15s-5-5.5-5-9a5 5 0 0 1 10 0c0 3.5-5 9-5 9z" '
            f'fill="{color}" stroke="{DARK}" stroke-width=".8"/><circle cx="8" cy="6" r="1.8" fill="{PAPER}"/></g>')


def card(color=YELLOW):
    return f'<rect x="4.5" y="2.5" width="7" height="11" rx="1" fill="{color}" stroke="{DARK}" transform="rotate(10 8 8)"/>'


def home():
    return (f'<path d="M1.5 8l6.5-6 6.5 6" fill="none" stroke="{DARK}" stroke-width="1.4"/>'
            f'<path d="M3.5 7v7.5h9v-7.5" fill="{ORANGE}" stroke="{DARK}"/><rect x="6.5" y="10" width="3" height="4.5" fill="{PAPER}"/>')


def eraser():
    return (f'<path d="M2 10.5l6.5-7 5.5 5-5 5.5h-4z" fill="#f0a0b0" stroke="{DARK}"/>'
            f'<path d="M5 7.5l5.5 5" stroke="{DARK}"/><path d="M9 14.5h6" stroke="{DARK}"/>')


def triangle(direction):
    return ('<path d="M5.5 3.5l6 4.5-6 4.5z" fill="{}"/>' if direction == "right" else
            '<path d="M3.5 5.5l4.5 6 4.5-6z" fill="{}"/>').format(DARK)


def tray_arrow(down=True, color=GREEN):
    arrow = ('<path d="M8 1.5v8M4.5 6.5l3.5 3.5 3.5-3.5" fill="none" stroke="{c}" stroke-width="2"/>' if down else
             '<path d="M8 10v-8M4.5 5l3.5-3.5 3.5 3.5" fill="none" stroke="{c}" stroke-width="2"/>').format(c=color)
    return f'<path d="M1.5 9.5v5h13v-5" fill="none" stroke="{DARK}" stroke-width="1.4"/>' + arrow


# Small marks in the lower right corner, drawn over a picture.
def badge_plus(color=GREEN):
    return (f'<circle cx="12" cy="12" r="3.6" fill="{color}" stroke="{PAPER}" stroke-width=".8"/>'
            f'<path d="M12 9.8v4.4M9.8 12h4.4" stroke="{PAPER}" stroke-width="1.5"/>')


def badge_cross(color=RED):
    return (f'<circle cx="12" cy="12" r="3.6" fill="{color}" stroke="{PAPER}" stroke-width=".8"/>'
            f'<path d="M10.4 10.4l3.2 3.2M13.6 10.4l-3.2 3.2" stroke="{PAPER}" stroke-width="1.5"/>')


def badge_minus(color=RED):
    return (f'<circle cx="12" cy="12" r="3.6" fill="{color}" stroke="{PAPER}" stroke-width=".8"/>'
            f'<path d="M9.8 12h4.4" stroke="{PAPER}" stroke-width="1.6"/>')


def badge_arrow(direction="right", color=GREEN):
    paths = {"right": "M9.5 12h4.5M12 10l2 2-2 2", "left": "M14.5 12h-4.5M12 10l-2 2 2 2",
             "up": "M12 14.5v-4.5M10 12l2-2 2 2", "down": "M12 9.5v4.5M10 12l2 2 2-2"}
    return (f'<circle cx="12" cy="12" r="3.6" fill="{color}" stroke="{PAPER}" stroke-width=".8"/>'
            f'<path d="{paths[direction]}" fill="none" stroke="{PAPER}" stroke-width="1.3"/>')


def badge_pencil():
    return (f'<path d="M8.5 15.5l.6-2.6 5-5 2 2-5 5z" fill="{ORANGE}" stroke="{DARK}" stroke-width=".7"/>')


def badge_gear():
    return f'<g transform="translate(7.5 7.5) scale(.55)">{gear(DARK)}</g>'


def badge_star():
    return star(YELLOW, 12, 12, 4)


def badge_clock(color=BLUE):
    return f'<g transform="translate(7.5 7.5) scale(.55)">{clock(color)}</g>'


def small(picture, dx=0, dy=0, s=0.7):
    return f'<g transform="translate({dx} {dy}) scale({s})">{picture}</g>'


def letter_box(text_path, color):
    return f'<rect x="1.5" y="1.5" width="13" height="13" rx="2" fill="{color}"/>' + text_path


SPORTS = {  # match picture, court picture, court colour
    "tennis": (ball(), court(GREEN)),
    "badminton": (shuttle(), court("#2a8a6a")),
    "squash": (squashball(), court("#d8b070", DARK)),
    "tabletennis": (paddle(), ttable()),
    "darts": (target(), dartboard_court()),
    "judo": (judogi(), mat()),
    "pickleball": (pickleball(), court("#3a6ab0")),
}


def to_court(sport):
    return SPORTS[sport][1] + badge_arrow("down", GREEN)


def free_court(sport):
    return SPORTS[sport][1] + badge_arrow("up", ORANGE)


def busy_court(sport):
    return SPORTS[sport][1] + small(person(8, 4.5, 1, RED), 4, 2, .5)


def match_report(sport):
    return doc() + lines(5, 5, 5, 2) + small(SPORTS[sport][0], 6, 7, .5)


def player_matches(sport):
    return person(6, 4, .9) + small(SPORTS[sport][0], 7, 7, .55)


def event_status(color, mark=""):
    return f'<rect x="1.5" y="1.5" width="13" height="13" rx="3" fill="{color}" stroke="{DARK}" stroke-width=".6"/>' + mark


PICTURES = {
    # commands
    0: doc() + badge_plus(),
    1: folder(),
    2: disk(),
    3: disk() + badge_arrow("left", GREEN),
    4: doc() + lines() + badge_gear(),
    5: printer(),
    6: globe() + badge_arrow("up", GREEN),
    7: doc() + lines() + badge_arrow("up", BLUE),
    8: envelope(),
    9: person() + badge_plus(),
    10: person() + badge_cross(),
    11: doc() + lines(),
    12: bracket(BLUE),
    13: bracket(ORANGE),
    14: bracket(GREY),
    15: bracket(GREY) + badge_minus(),
    20: bracket(BLUE) + small(magnifier(), 6, 6, .6),
    21: doc() + lines() + badge_pencil(),
    22: check(),
    23: SPORTS["darts"][0],
    24: star(),
    25: bracket() + badge_plus(),
    26: SPORTS["judo"][0],
    27: SPORTS["pickleball"][0],
    28: bracket() + badge_cross(),
    29: clock(),
    30: to_court("judo"),
    31: free_court("judo"),
    42: clock() + badge_plus(),
    43: eraser(),
    44: doc() + lines(5, 5, 6, 2) + small(ball(), 6, 7, .5) + badge_pencil(),
    47: person() + badge_arrow("right", BLUE),
    48: home(),
    49: pin(),
    50: person() + badge_minus(),
    51: bracket() + badge_star(),
    52: calendar(),
    53: person(5, 4, .75, GREEN) + person(11, 4, .75, BLUE) + '<path d="M4 14.5h8M10.5 13l1.5 1.5-1.5 1.5" fill="none" stroke="#c83232"/>',
    54: coins(),
    55: small(envelope(), 0, 0, .8) + small(envelope(), 4, 4, .75),
    56: magnifier(),
    57: bracket(),
    58: note() + badge_plus(),
    59: note(),
    60: note() + badge_cross(),
    61: doc() + lines(5, 5, 6, 5),
    62: '<rect x="1.5" y="3.5" width="13" height="9" rx="1" fill="#e6eef8" stroke="{0}"/>'.format(LINE)
        + person(5, 6, .45) + lines(8, 6, 5, 3),
    63: grid() + badge_gear(),
    64: match_report("judo"),
    65: people(),
    66: card(YELLOW) + badge_arrow("right", RED),
    67: card(YELLOW),
    68: grid() + badge_cross(),
    69: checkered(),
    70: question(),
    71: globe(),
    72: busy_court("tennis"),
    73: info(),
    74: monitor() + small(check(GREEN), 3, 1, .6),
    75: door(),
    76: folder() + badge_cross(),
    77: grid(GREEN),
    78: gear(),
    80: phone(),
    81: tray_arrow(True),
    82: doc() + badge_arrow("right", GREEN),
    83: doc() + badge_arrow("right", BLUE) + '<rect x="4.5" y="5.5" width="5" height="5" fill="none" stroke="#3a9a3a"/>',
    84: doc() + lines(5, 5, 6, 5, DARK),
    85: database() + badge_arrow("down", GREEN),
    86: database() + badge_arrow("up", ORANGE),
    87: grid() + badge_pencil(),
    88: grid("#3a70c0"),
    89: scale(),
    90: person() + small(magnifier(), 7, 7, .55),
    91: person() + badge_pencil(),
    92: warning(),
    93: '<path d="M3 13l2-5 6-6 3 3-6 6z" fill="#ffe040" stroke="{0}"/><path d="M2 15h12" stroke="#ffe040" stroke-width="2"/>'.format(DARK),
    94: lock(),
    104: note(),
    # previous and next (record dialogs, stage order)
    112: f'<path d="M8 14V3M3.5 7.5L8 3l4.5 4.5" fill="none" stroke="{BLUE}" stroke-width="2.2"/>',
    113: f'<path d="M8 2v11M3.5 8.5L8 13l4.5-4.5" fill="none" stroke="{BLUE}" stroke-width="2.2"/>',
    # event statuses
    114: event_status("#e0e0e0", small(bracket(GREY), 2, 2, .75)),
    115: event_status(YELLOW, small(clock(DARK, YELLOW), 2, 2, .75)),
    116: event_status("#f0a0a0", small(clock(RED), 2, 2, .75)),
    117: event_status("#a0e0a0", small(clock(DGREEN), 2, 2, .75)),
    118: event_status("#f4f4f4"),
    119: event_status("#a0e0a0", small(check(DGREEN), 2, 2, .75)),
    120: event_status(ORANGE, small(person(8, 4.5, 1, PAPER), 2, 2, .75)),
    172: people(),
    173: woman(),
    180: flag(GREY),
    181: flag(GREEN),
    182: flag(ORANGE),
    183: flag(RED),
    185: '<path d="M2.5 5.5h9M9 3l2.5 2.5-2.5 2.5M13.5 10.5h-9M7 8l-2.5 2.5 2.5 2.5" fill="none" stroke="{0}" stroke-width="1.4"/>'.format(BLUE),
    206: globe(GREEN),
    257: camera(),
    258: live(),
    272: grid("#3a70c0") + badge_clock(),
    277: scale(),
    278: pin(RED, -2, 0, .8) + pin(BLUE, 4, 2, .8),
    288: triangle("right"),
    289: triangle("down"),
}

for sport, first in (("tennis", 16), ("badminton", 17), ("squash", 18), ("tabletennis", 19)):
    PICTURES[first] = SPORTS[sport][0]
for sport, index in (("tennis", 32), ("badminton", 34), ("squash", 36), ("tabletennis", 38), ("darts", 40),
                     ("judo", 45), ("pickleball", 46), ("pickleball", 279)):
    PICTURES[index] = SPORTS[sport][1]
for sport, index in (("tennis", 33), ("badminton", 35), ("squash", 37), ("tabletennis", 39), ("darts", 41)):
    PICTURES[index] = busy_court(sport)
for sport, index in (("tennis", 128), ("badminton", 130), ("squash", 132), ("tabletennis", 134), ("darts", 136),
                     ("pickleball", 281)):
    PICTURES[index] = to_court(sport)
    PICTURES[index + 1] = free_court(sport)
for sport, index in (("tennis", 240), ("badminton", 241), ("squash", 242), ("tabletennis", 243), ("darts", 222),
                     ("pickleball", 282)):
    PICTURES[index] = match_report(sport)
for sport, index in (("tennis", 198), ("badminton", 199), ("squash", 200), ("tabletennis", 201), ("darts", 202)):
    PICTURES[index] = player_matches(sport)

COLUMNS, CELL = 16, 16


def main():
    rows = max(PICTURES) // COLUMNS + 1
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{COLUMNS * CELL}" height="{rows * CELL}" '
           f'viewBox="0 0 {COLUMNS * CELL} {rows * CELL}">',
           '<!-- Made by tools/icons/make-small-icons.py: picture n in column n % 16 of row n // 16. -->']
    for index in sorted(PICTURES):
        x, y = index % COLUMNS * CELL, index // COLUMNS * CELL
        out.append(f'<g id="i{index}" transform="translate({x} {y})">{PICTURES[index]}</g>')
    out.append('</svg>')
    target_file = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "icons", "small.svg")
    with open(os.path.normpath(target_file), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
