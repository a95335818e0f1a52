// The page's own script: reads the scene embedded as a binary glTF, shows it from the file's
// camera on black, and plays its motion groups and turns its objects with the viewer's keys.
(function () {
  'use strict';
  const K = globalThis.KivoThree;

  // The viewer's steps: a run of a motion group is ten steps of 0.1 s; the arrows turn by 5°
  // (Shift 30°); Page Up moves the objects 5 away (Shift 50), Page Down puts them 5 (Shift 50)
  // behind the first object.
  const StepCount = 10;
  const StepMilliseconds = 100;
  const TurnDegrees = 5;
  const TurnDegreesShifted = 30;
  const DepthStep = 5;
  const DepthStepShifted = 50;

  const canvas = document.getElementById('view');
  const help = document.getElementById('help');
  const buttons = document.getElementById('buttons');

  // What the browser tests read: the motion state, the frames drawn, and when the first came.
  const page = {
    ready: false,
    frames: 0,
    firstFrameMs: null,
    error: null,
    groups: [],
    positions: {},
    steps: [],  // [group, position] after each step, in order
  };
  globalThis.kivoPage = page;

  function SceneBytes() {
    const text = document.getElementById('scene-glb').textContent.trim();
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // One motion group number across every object: its position in steps out of the rest
  // (0 .. StepCount), the steps left of its run and its direction, as the viewer keeps them.
  class MotionGroup {
    constructor(number) {
      this.number = number;
      this.targets = [];  // [mesh, morph index]
      this.position = 0;
      this.left = 0;
      this.direction = -1;  // at rest; the first run goes out
    }
    Reverse() {
      this.direction = -this.direction;
      this.left = StepCount - this.left;
    }
    Step() {
      if (this.left <= 0) return false;
      this.position += this.direction;
      this.left -= 1;
      const weight = this.position / StepCount;
      for (const [mesh, index] of this.targets) mesh.morphTargetInfluences[index] = weight;
      page.positions[this.number] = this.position;
      page.steps.push([this.number, this.position]);
      return true;
    }
  }

  function Start(gltf) {
    const scene = gltf.scene;
    const camera =
      gltf.cameras.length > 0 ? gltf.cameras[0] : new K.PerspectiveCamera(50, 1, 3, 20000);
    // The viewer keeps the horizontal extent of its frustum whatever the window's proportions.
    const tanHalfWidth = Math.tan(K.MathUtils.degToRad(camera.fov) / 2) * camera.aspect;

    // The objects are the nodes with a mesh (or a group of meshes); the camera and lights are not.
    const holdsView = (node) => node.isCamera || node.isLight;
    const objects = scene.children.filter((n) => !holdsView(n) && !n.children.some(holdsView));
    const fileLights = [];
    scene.traverse((node) => {
      if (node.isLight) fileLights.push(node);
    });

    // A headlight: a light at the camera shining where it looks.
    const headlight = new K.DirectionalLight(0xffffff, Math.PI);
    headlight.position.set(0, 0, 0);
    headlight.target.position.set(0, 0, -1);
    camera.add(headlight);
    camera.add(headlight.target);
    if (!camera.parent) scene.add(camera);
    let ownLights = document.body.dataset.lights === 'file' && fileLights.length > 0;
    function ShowLights() {
      headlight.visible = !ownLights;
      for (const light of fileLights) light.visible = ownLights;
    }
    ShowLights();

    // The viewer lights its faces as diffuse and emissive colour alone: a matte (Lambert)
    // material with the glTF colours, without the sheen a dielectric glTF surface has, which
    // would show a black face grey.
    const matte = new Map();
    scene.traverse((node) => {
      if (!node.isMesh || !node.material.isMeshStandardMaterial) return;
      const standard = node.material;
      if (!matte.has(standard)) {
        matte.set(standard, new K.MeshLambertMaterial({
          name: standard.name,
          color: standard.color,
          emissive: standard.emissive,
          side: standard.side,
        }));
      }
      node.material = matte.get(standard);
    });

    // The viewer draws points 2 pixels wide (lines too, which WebGL draws 1 pixel wide only).
    scene.traverse((node) => {
      if (node.isPoints && node.material.isPointsMaterial) {
        node.material.size = 2;
        node.material.sizeAttenuation = false;
      }
    });

    const groups = new Map();
    // Faces, lines and points all carry the groups' targets.
    scene.traverse((node) => {
      if (!node.morphTargetDictionary || !node.morphTargetInfluences) return;
      for (const [name, index] of Object.entries(node.morphTargetDictionary)) {
        const match = /^group (\d+)$/.exec(name);
        if (!match) continue;
        const number = Number(match[1]);
        if (!groups.has(number)) groups.set(number, new MotionGroup(number));
        groups.get(number).targets.push([node, index]);
      }
    });
    const numbers = [...groups.keys()].sort((a, b) => a - b);
    page.groups = numbers;
    for (const g of numbers) page.positions[g] = 0;

    const renderer = new K.WebGLRenderer({ canvas, antialias: false, preserveDrawingBuffer: true });
    renderer.setClearColor(0x000000, 1);
    renderer.setPixelRatio(window.devicePixelRatio || 1);

    // Orbiting turns the view about a point on its axis at the depth of the scene's middle, so
    // the first picture is the file's camera view as it is.
    const box = new K.Box3();
    for (const object of objects) box.expandByObject(object);
    const middle = box.isEmpty() ? new K.Vector3(0, 0, -800) : box.getCenter(new K.Vector3());
    // The view's axis is taken before the controls exist: they turn the camera towards their
    // first target, the origin, as they start.
    const along = camera.getWorldDirection(new K.Vector3());
    const position = camera.getWorldPosition(new K.Vector3());
    const quaternion = camera.quaternion.clone();
    const controls = new K.OrbitControls(camera, canvas);
    camera.quaternion.copy(quaternion);
    const distance = Math.max(camera.near * 2, middle.clone().sub(position).dot(along));
    controls.target.copy(position).addScaledVector(along, distance);
    controls.update();

    let drawPending = false;
    function Draw() {
      drawPending = false;
      renderer.render(scene, camera);
      page.frames += 1;
      if (page.firstFrameMs === null) {
        page.firstFrameMs = performance.now();
        page.ready = true;
        document.body.dataset.state = 'shown';
      }
    }
    function RequestDraw() {
      if (drawPending) return;
      drawPending = true;
      requestAnimationFrame(Draw);
    }
    controls.addEventListener('change', RequestDraw);

    function Resize() {
      const width = Math.max(1, canvas.clientWidth);
      const height = Math.max(1, canvas.clientHeight);
      renderer.setSize(width, height, false);
      camera.aspect = width / height;
      camera.fov = K.MathUtils.radToDeg(2 * Math.atan(tanHalfWidth / camera.aspect));
      camera.updateProjectionMatrix();
      RequestDraw();
    }
    window.addEventListener('resize', Resize);

    // The motion clock: one step of every running group each 0.1 s, held while paused.
    let paused = false;
    setInterval(() => {
      if (paused) return;
      let moved = false;
      for (const g of numbers) moved = groups.get(g).Step() || moved;
      if (moved) RequestDraw();
    }, StepMilliseconds);

    function ReverseGroup(number) {
      const group = groups.get(number);
      if (group) group.Reverse();
    }
    function ReverseAll() {
      for (const g of numbers) groups.get(g).Reverse();
    }

    // The viewer's turns, as its arrows make them: each object about its own origin, the turn
    // taken in the scene's axes before the object's earlier turns (premultiplied).
    const axisX = new K.Vector3(1, 0, 0);
    const axisZ = new K.Vector3(0, 0, 1);
    function TurnEvery(axis, degrees) {
      const turn = new K.Quaternion().setFromAxisAngle(axis, K.MathUtils.degToRad(degrees));
      for (const object of objects) object.quaternion.premultiply(turn);
      RequestDraw();
    }
    function MoveEveryAway(step) {
      for (const object of objects) object.position.z -= step;
      RequestDraw();
    }
    function TieDepthsToFirst(step) {
      if (objects.length === 0) return;
      const depth = objects[0].position.z + step;
      for (const object of objects) object.position.z = depth;
      RequestDraw();
    }

    function ToggleHelp(show) {
      help.hidden = show === undefined ? !help.hidden : !show;
    }

    window.addEventListener('keydown', (event) => {
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      const turn = event.shiftKey ? TurnDegreesShifted : TurnDegrees;
      // The steps are in scene units, which the export's scale (every object's) makes larger.
      const unit = objects.length > 0 ? objects[0].scale.z : 1;
      const depth = unit * (event.shiftKey ? DepthStepShifted : DepthStep);
      let handled = true;
      switch (event.key) {
        case 'Backspace': ReverseAll(); break;
        case ' ': paused = !paused; break;
        // The viewer's Left turns by -5° in its own sense, which is +5° about Z here.
        case 'ArrowLeft': TurnEvery(axisZ, turn); break;
        case 'ArrowRight': TurnEvery(axisZ, -turn); break;
        case 'ArrowUp': TurnEvery(axisX, -turn); break;
        case 'ArrowDown': TurnEvery(axisX, turn); break;
        case 'PageUp': MoveEveryAway(depth); break;
        case 'PageDown': TieDepthsToFirst(depth); break;
        case 'F1':
        case '?': ToggleHelp(); break;
        case 'Escape': ToggleHelp(false); break;
        case 'l':
        case 'L':
          ownLights = !ownLights && fileLights.length > 0;
          ShowLights();
          RequestDraw();
          break;
        default:
          if (/^[1-9]$/.test(event.key) && !event.shiftKey) ReverseGroup(Number(event.key));
          else handled = false;
      }
      if (handled) event.preventDefault();
    });

    // A button per motion group, and one for all, for screens without keys.
    function AddButton(label, title, action) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.title = title;
      button.addEventListener('click', action);
      buttons.appendChild(button);
    }
    for (const g of numbers) AddButton(String(g), 'Motion group ' + g, () => ReverseGroup(g));
    if (numbers.length > 1) AddButton('All', 'Every motion group', ReverseAll);
    AddButton('?', 'Help', () => ToggleHelp());

    page.camera = camera;
    page.objects = objects;
    page.orbitTarget = controls.target;
    page.startDistance = camera.position.distanceTo(controls.target);
    Resize();
  }

  try {
    const bytes = SceneBytes();
    new K.GLTFLoader().parse(bytes.buffer, '', Start, (error) => {
      page.error = String(error && error.message ? error.message : error);
      console.error('The scene could not be read: ' + page.error);
    });
  } catch (error) {
    page.error = String(error && error.message ? error.message : error);
    console.error('The scene could not be read: ' + page.error);
  }
})();
