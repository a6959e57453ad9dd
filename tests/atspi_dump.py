# What a screen reader finds in the program through AT-SPI: the main window,
# then the exercise windows of the tools given by number, each opened by
# pressing its exercise button as a learner would.
#   atspi_dump.py <program> <tool>...
# Run it on a display and a session bus of its own, with the accessibility
# bus on (scripts/accessibility-dump does).
import atexit, signal, subprocess, sys, time
import pyatspi

program, tools = sys.argv[1], [int(t) for t in sys.argv[2:]]
app_process = subprocess.Popen([program])
# However the dump ends, the program ends with it (it holds the caller's output open).
atexit.register(app_process.kill)
# Never hang: a bus that does not answer ends the dump.
signal.signal(signal.SIGALRM, lambda *_: (app_process.kill(), sys.exit('no answer from the accessibility bus')))
signal.alarm(120)

def application():
    # A minute: on a loaded machine the program may take long to register.
    for _ in range(600):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name.startswith('qorvanto'):
                return a
        time.sleep(0.1)
    sys.exit('the program did not appear on the accessibility bus')

def showing(a):
    return [w for w in a if w is not None and w.getState().contains(pyatspi.STATE_SHOWING)]

def dump(node, depth=0):
    states = node.getState()
    if depth and not states.contains(pyatspi.STATE_SHOWING):
        return
    flags = ' focusable' if states.contains(pyatspi.STATE_FOCUSABLE) else ''
    print('%s%s "%s"%s' % ('  ' * depth, node.getRoleName(), node.name, flags))
    if node.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE):
        return  # the items of a list are its content, not its controls
    for child in node:
        if child is not None:
            dump(child, depth + 1)

def find(node, role, name):
    if node.getRole() == role and node.name == name and node.getState().contains(pyatspi.STATE_SHOWING):
        return node
    for child in node:
        if child is not None:
            hit = find(child, role, name)
            if hit is not None:
                return hit
    return None

def press(window, name):
    button = find(window, pyatspi.ROLE_PUSH_BUTTON, name)
    if button is None:
        sys.exit('no button "%s"' % name)
    button.queryAction().doAction(0)
    time.sleep(1.0)

def exercise_button(window):
    for child in window:
        if child is not None and child.getRole() == pyatspi.ROLE_PUSH_BUTTON \
                and child.getState().contains(pyatspi.STATE_SHOWING) and ':' in child.name:
            return child.name
    sys.exit('no exercise button showing')

app = application()
time.sleep(3.0)  # the main window fades in for two seconds
main = showing(app)[0]
print('== the main window ==')
dump(main)
position = 0
for tool in tools:
    while position < tool:
        press(main, 'زيادة')
        position += 1
    press(main, exercise_button(main))
    window = [w for w in showing(app) if w != main][0]
    print('\n== the exercise of tool %d ==' % tool)
    dump(window)
    back = [c for c in window if c is not None and c.getRole() == pyatspi.ROLE_PUSH_BUTTON
            and c.getState().contains(pyatspi.STATE_SHOWING) and c.name in ('خروج', 'رجوع', 'السابق', 'عودة', 'موافق')]
    back[0].queryAction().doAction(0)
    time.sleep(1.0)
app_process.terminate()
app_process.wait()
