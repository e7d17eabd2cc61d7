// Girdo in the browser: the page around the WebAssembly core. The model, its
// edits and undo, the analysis, the drawings (SVG from the core's Canvas code),
// the results table and the output files all come from the core; this file
// only turns clicks and forms into calls, and results into the page.
'use strict';

(() => {
  const TEXTS = {
    en: {
      tagline: 'Continuous beam of 32 elements, analysed in your browser',
      language: '日本語',
      open: 'Open…',
      examples: 'Examples',
      choose: 'choose…',
      ex_simply_supported: 'simply supported, uniform load',
      ex_cantilever: 'cantilever, tip force',
      ex_two_span: 'two spans, point load',
      ex_propped: 'propped, hinge, spring, moment',
      undo: 'Undo',
      redo: 'Redo',
      clear: 'Clear',
      analyse: 'Analyse',
      model: 'Model',
      sketch_label: 'Model sketch: click to edit supports, loads and rigidities',
      tab_support: 'Supports',
      tab_distrib: 'Distributed load',
      tab_rigidity: 'Rigidity',
      tab_forces: 'Concentrated forces',
      results: 'Results',
      deflection: 'Deflection w/L',
      shear: 'Shear force S L²/EIo',
      moment: 'Bending moment M L/EIo',
      moment_down: 'positive M drawn below the axis',
      moment_up: 'positive M drawn above the axis',
      reactions_peaks: 'Support reactions (upward, clockwise positive) and peak values',
      reaction_force: 'Force S L²/EIo',
      reaction_moment: 'Moment M L/EIo',
      quantity: 'Quantity',
      peak: 'Value',
      at: 'at x/L',
      element: 'Element',
      node: 'Node',
      table_caption: 'End displacements and forces of every element, as Girdo.dat prints them',
      downloads: 'Downloads',
      downloads_note: 'The result files of the last analysis, while the model is unchanged; the setup file of the model as it is now.',
      privacy: 'Everything runs in this page: nothing you do is sent anywhere, and once loaded the page also works offline.',
      drop: 'Drop a .gdo setup file to open it',
      out_of_date: 'The results shown are of the model before its last change: press Analyse (or Enter) to analyse again.',
      welcome: 'Click the sketch to set supports and loads, or open an example; then Analyse.',
      err_1: 'Not a number: nothing was changed.',
      err_2: 'The rigidity ratio must be above 0: nothing was changed.',
      err_3: 'Choose nodes from 1 to 33, the start node left of the end node.',
      err_4: 'Not at this node: no support where a load acts, no load on a held freedom, a fixed end only at the ends of the beam, a hinge only inside it.',
      hint_support: 'Click: supports, hinge and spring at node {n}',
      hint_forces: 'Click: concentrated forces at node {n}',
      hint_distrib: 'Click or drag: distributed load from node {n}',
      hint_rigidity: 'Click or drag: rigidity from node {n}',
      only_http: 'only http and https links are read',
      fetch_failed: 'it could not be fetched',
      starting: 'Starting…',
      core_failed: 'The page could not start its WebAssembly core: ',
    },
    ja: {
      tagline: '32要素の連続はりをブラウザで解析',
      language: 'English',
      open: '開く…',
      examples: '例題',
      choose: '選択…',
      ex_simply_supported: '単純支持・等分布荷重',
      ex_cantilever: '片持ちはり・先端集中荷重',
      ex_two_span: '2径間連続はり・集中荷重',
      ex_propped: '固定と単純支持・ヒンジ・バネ・モーメント',
      undo: '元に戻す',
      redo: 'やり直し',
      clear: 'クリア',
      analyse: '解析',
      model: 'モデル',
      sketch_label: '問題設定：クリックで支持・外力・曲げ剛性を設定',
      tab_support: '支持条件',
      tab_distrib: '分布外力',
      tab_rigidity: '曲げ剛性',
      tab_forces: '集中外力',
      results: '結果',
      deflection: '変位 w/L',
      shear: 'せん断力 SL²/EI',
      moment: '曲げモーメント ML/EI',
      moment_down: '正の M を軸の下に表示',
      moment_up: '正の M を軸の上に表示',
      reactions_peaks: '支点反力（上向き・時計回りが正）と最大値・最小値',
      reaction_force: '反力 SL²/EI',
      reaction_moment: '反モーメント ML/EI',
      quantity: '量',
      peak: '値',
      at: '位置 x/L',
      element: '要素',
      node: '節点',
      table_caption: '各要素の両端の変位と力（Girdo.dat と同じ数値）',
      downloads: 'ダウンロード',
      downloads_note: '結果のファイルは最後の解析のもの（モデルを変更していない間）．設定ファイルは現在のモデルです．',
      privacy: 'すべてこのページの中で動きます．操作した内容はどこにも送られません．一度読み込めばオフラインでも使えます．',
      drop: '.gdo 設定ファイルをドロップして開く',
      out_of_date: '表示中の結果は変更前のモデルのものです．「解析」ボタン（または Enter）で解析し直してください．',
      welcome: 'スケッチをクリックして支持と外力を設定するか，例題を開いてから「解析」を押してください．',
      err_1: '数値ではありません．何も変更していません．',
      err_2: '曲げ剛性の比は 0 より大きくしてください．何も変更していません．',
      err_3: '節点は 1 から 33 まで，始点を終点より左にしてください．',
      err_4: 'この節点には設定できません：外力のある所に支持，拘束した自由度に外力，はりの内部に固定端，はりの端にヒンジは置けません．',
      hint_support: 'クリック：節点 {n} の支持条件・ヒンジ・バネ',
      hint_forces: 'クリック：節点 {n} の集中外力',
      hint_distrib: 'クリックまたはドラッグ：節点 {n} からの分布外力',
      hint_rigidity: 'クリックまたはドラッグ：節点 {n} からの曲げ剛性',
      only_http: 'http と https のリンクだけを読みます',
      fetch_failed: '取得できませんでした',
      starting: '起動中…',
      core_failed: 'WebAssembly の計算部を起動できません：',
    },
  };

  const NODES = 33;
  const SKETCH_WIDTH = 6880;
  const SKETCH_HEIGHT = 1095;
  // The downloads of the last run; the run's own files join them from the
  // core's table (addRunFileButtons).
  const RESULT_FILES = ['girdo-diagrams.svg', 'girdo-results.csv'];
  let setupCopy = '';  // the run's copy of the setup: given of the model as it is now

  const $ = (selector) => document.querySelector(selector);
  const $$ = (selector) => Array.from(document.querySelectorAll(selector));

  let core = null;   // the WebAssembly module
  let girdo = null;  // its Girdo object: the session
  const state = {
    tool: 'support',
    node: 1,        // the node of the support and force forms (Bnode)
    from: 1,        // the run of the range forms (Brange)
    to: 33,
    shown: null,    // the support form as it was shown for its node
    messageKey: null,  // the page text in the message line, if it is one
    runs: 0,        // analyses asked for
    drawn: false,   // an analysis has drawn the result areas
    drag: null,
  };

  // ---- texts -------------------------------------------------------------

  const lang = () => (girdo && girdo.language() === 0 ? 'ja' : 'en');
  const t = (key) => TEXTS[lang()][key] ?? TEXTS.en[key] ?? key;
  // A message of the core's table without the blanks that align it in the
  // desktop's message line.
  const msg = (i) => girdo.message(i).replace(/^[\s\u3000]+|[\s\u3000]+$/g, '');

  function initialLanguage() {
    const saved = localStorage.getItem('girdo.lang');
    if (saved === 'ja' || saved === 'en') return saved;
    const first = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
    return first.toLowerCase().startsWith('ja') ? 'ja' : 'en';
  }

  function applyTexts() {
    document.documentElement.lang = lang();
    for (const el of $$('[data-text]')) el.textContent = t(el.dataset.text);
    for (const el of $$('[data-msg]')) el.textContent = msg(Number(el.dataset.msg));
    for (const tab of $$('.tabs [data-tool]')) tab.textContent = t('tab_' + tab.dataset.tool);
    const language = $('#language');
    language.textContent = t('language');
    language.lang = lang() === 'ja' ? 'en' : 'ja';
    language.title = msg(6);
    $('#sketch').setAttribute('aria-label', t('sketch_label'));
    $('#version').textContent = msg(0);
    renderMomentSign();
    if (state.messageKey) showText(state.messageKey);
  }

  // ---- messages ------------------------------------------------------------

  // A page text in the message line, which follows a switch of language.
  function showText(key) {
    showMessage(t(key));
    state.messageKey = key;
  }

  function showMessage(text, beeps = 0) {
    state.messageKey = null;
    const line = $('#message');
    line.textContent = text.replace(/^[ \u3000]+/, '');
    line.classList.remove('flash');
    if (beeps > 0) {
      void line.offsetWidth;  // restart the animation
      line.classList.add('flash');
    }
  }

  function showFormError(form, error) {
    form.querySelector('.form-error').textContent = error ? t('err_' + error) : '';
  }

  // ---- the model sketch ---------------------------------------------------

  function renderSketch() {
    const range = state.tool === 'distrib' || state.tool === 'rigidity';
    const red = range ? state.from : state.node;
    const blue = range ? state.to : 0;
    $('#sketch').innerHTML = girdo.sketchSvg(red, blue);
  }

  // Twips of the sketch under the pointer.
  function sketchPoint(event) {
    const box = $('#sketch').getBoundingClientRect();
    return {
      x: ((event.clientX - box.left) / box.width) * SKETCH_WIDTH,
      y: ((event.clientY - box.top) / box.height) * SKETCH_HEIGHT,
    };
  }

  const nodeAt = (x) => Math.min(NODES, Math.max(1, Math.round((x - 40) / 200)));

  // The bands of the sketch: concentrated loads, distributed loads, the beam
  // with its supports and springs, the rigidity bars.
  function toolAt(y) {
    if (y < 265) return 'forces';
    if (y < 390) return 'distrib';
    if (y < 775) return 'support';
    return 'rigidity';
  }

  // A click on a node chooses the run as the desktop does: from the node to
  // halfway to the end of the beam.
  function clickRange(k) {
    const from = k === NODES ? NODES - 1 : k;
    let to = Math.floor((from + NODES) / 2);
    if (to === from) to += 1;
    return [from, to];
  }

  function onSketchDown(event) {
    if (event.button !== 0) return;
    const p = sketchPoint(event);
    state.drag = { tool: toolAt(p.y), node: nodeAt(p.x) };
    $('#sketch').setPointerCapture(event.pointerId);
    event.preventDefault();
  }

  function onSketchUp(event) {
    const drag = state.drag;
    state.drag = null;
    if (!drag) return;
    const end = nodeAt(sketchPoint(event).x);
    if (drag.tool === 'support' || drag.tool === 'forces') {
      state.node = drag.node;
    } else if (drag.node !== end) {
      state.from = Math.min(drag.node, end);
      state.to = Math.max(drag.node, end);
    } else if (event.shiftKey && (drag.tool === state.tool)) {
      if (end > state.from) state.to = end;
      else state.from = end;
    } else {
      [state.from, state.to] = clickRange(end);
    }
    selectTool(drag.tool, true);
  }

  function onSketchMove(event) {
    const p = sketchPoint(event);
    $('#hint').textContent = t('hint_' + toolAt(p.y)).replace('{n}', String(nodeAt(p.x)));
  }

  // ---- the forms -----------------------------------------------------------

  const form = (tool) => $('#form-' + tool);

  function selectTool(tool, focus = false) {
    state.tool = tool;
    for (const tab of $$('.tabs [data-tool]')) {
      tab.setAttribute('aria-selected', String(tab.dataset.tool === tool));
    }
    for (const f of $$('form.tool')) f.hidden = f.dataset.tool !== tool;
    for (const f of $$('form.tool')) showFormError(f, 0);
    renderForms();
    renderSketch();
    if (focus) {
      const target = form(tool).querySelector(tool === 'support' ? 'input[name=node]' : '.value');
      if (target) target.focus({ preventScroll: true });
    }
  }

  function clampNode(value, low, high) {
    const n = Math.round(Number(value));
    if (!Number.isFinite(n)) return low;
    return Math.min(high, Math.max(low, n));
  }

  function renderForms() {
    const model = girdo.model();
    renderSupportForm();
    const f = form('forces');
    f.elements.node.value = state.node;
    const node = model.nodes[state.node - 1];
    f.elements.shear.value = node.shear;
    f.elements.moment.value = node.moment;
    // No shear where the deflection is held; no moment where the rotation is
    // held or a hinge sits.
    f.elements.shear.disabled = node.deflectionHeld;
    f.elements.moment.disabled = node.rotationHeld || node.hinge;
    for (const tool of ['distrib', 'rigidity']) {
      const r = form(tool);
      r.elements.from.value = state.from;
      r.elements.to.value = state.to;
      const element = model.elements[state.from - 1];
      r.elements.value.value = tool === 'distrib' ? element.load : element.rigidity;
    }
  }

  function supportFormNow() {
    const f = form('support');
    const checked = f.querySelector('input[name=option]:checked');
    return {
      option: checked ? Number(checked.value) : -1,
      hinge: f.elements.hinge.checked,
      spring: f.elements.spring.value,
    };
  }

  function renderSupportForm() {
    const f = form('support');
    f.elements.node.value = state.node;
    state.shown = girdo.shownSupport(state.node);
    for (const radio of f.querySelectorAll('input[name=option]')) {
      radio.checked = Number(radio.value) === state.shown.option;
    }
    f.elements.hinge.checked = state.shown.hinge;
    f.elements.spring.value = state.shown.spring;
    updateSupportChoices();
  }

  // The choices the node allows with the form as it stands; a choice that
  // goes away is unselected.
  function updateSupportChoices() {
    const f = form('support');
    const now = supportFormNow();
    const choices = girdo.choices(state.node, now.option, now.hinge);
    for (const radio of f.querySelectorAll('input[name=option]')) {
      const allowed = choices.option[Number(radio.value)];
      radio.disabled = !allowed;
      if (!allowed) radio.checked = false;
    }
    f.elements.hinge.disabled = !choices.hinge;
  }

  function edited(f, outcome) {
    showFormError(f, outcome.error);
    if (outcome.changed) modelChanged();
    else renderForms();
  }

  function wireForms() {
    const support = form('support');
    support.elements.node.addEventListener('change', () => {
      state.node = clampNode(support.elements.node.value, 1, NODES);
      renderForms();
      renderSketch();
    });
    for (const input of support.querySelectorAll('input[name=option], input[name=hinge]')) {
      input.addEventListener('change', updateSupportChoices);
    }
    support.elements.spring.addEventListener('input', () => {
      // Typing a spring constant chooses the spring where the node allows it.
      const radio = support.querySelector('input[name=option][value="3"]');
      if (!radio.disabled && support.elements.spring.value.trim() !== '') radio.checked = true;
    });
    support.addEventListener('submit', (e) => {
      e.preventDefault();
      edited(support, girdo.setSupport(state.node, state.shown, supportFormNow()));
    });
    support.elements.reset.addEventListener('click', () => {
      edited(support, girdo.resetSupport(state.node));
    });

    const forces = form('forces');
    forces.elements.node.addEventListener('change', () => {
      state.node = clampNode(forces.elements.node.value, 1, NODES);
      renderForms();
      renderSketch();
    });
    forces.addEventListener('submit', (e) => {
      e.preventDefault();
      const text = (input) => (input.disabled ? '' : input.value);
      edited(forces, girdo.setForces(state.node, text(forces.elements.shear),
        text(forces.elements.moment)));
    });

    for (const [tool, kind] of [['rigidity', 0], ['distrib', 1]]) {
      const r = form(tool);
      for (const name of ['from', 'to']) {
        r.elements[name].addEventListener('change', () => {
          const from = clampNode(r.elements.from.value, 1, NODES - 1);
          const to = clampNode(r.elements.to.value, 2, NODES);
          if (from < to) {
            state.from = from;
            state.to = to;
            showFormError(r, 0);
          } else {
            showFormError(r, 3);
          }
          renderForms();
          renderSketch();
        });
      }
      r.addEventListener('submit', (e) => {
        e.preventDefault();
        edited(r, girdo.setRange(kind, state.from, state.to, r.elements.value.value));
      });
    }

    for (const tab of $$('.tabs [data-tool]')) {
      tab.addEventListener('click', () => selectTool(tab.dataset.tool));
    }
  }

  // ---- model changes, undo ----------------------------------------------------

  function modelChanged() {
    renderSketch();
    renderForms();
    renderUndo();
    renderResultState(true);
  }

  function renderUndo() {
    $('#undo').disabled = !girdo.canUndo();
    $('#redo').disabled = !girdo.canRedo();
  }

  function undo() {
    if (girdo.undo()) modelChanged();
  }

  function redo() {
    if (girdo.redo()) modelChanged();
  }

  // Results of another model than the one in the sketch are greyed out and
  // cannot be downloaded; the message line says so once, when they turn old.
  function renderResultState(afterEdit) {
    const output = $('#output');
    const old = state.drawn && !girdo.runCurrent();
    if (afterEdit && old && !output.classList.contains('stale')) showText('out_of_date');
    output.classList.toggle('stale', old);
    const current = girdo.resultsCurrent();
    for (const button of $$('[data-download]')) {
      if (RESULT_FILES.includes(button.dataset.download)) button.disabled = !current;
    }
  }

  // ---- analysis ------------------------------------------------------------------

  function analyse() {
    const r = girdo.analyse();
    state.runs += 1;
    if (r.outcome !== 'no-support') {
      state.drawn = true;
      for (let i = 0; i < 3; i++) $('#area-' + i).innerHTML = r.areas[i];
      renderTable(r.hasResults ? r.rows : []);
      renderReactionsAndPeaks(r.hasResults ? r.reactionsAndPeaks : null);
    }
    showMessage(r.message, r.beeps);
    renderResultState(false);
    if (window.girdoTimings && window.girdoTimings.firstDiagram === undefined &&
        r.outcome !== 'no-support') {
      window.girdoTimings.firstDiagram = performance.now();
    }
    document.body.dataset.runs = String(state.runs);
    document.body.dataset.outcome = r.outcome;
    return r;
  }

  function renderTable(rows) {
    const body = $('#results tbody');
    const fragment = document.createDocumentFragment();
    for (const cells of rows) {
      const tr = document.createElement('tr');
      for (const cell of cells) {
        const td = document.createElement('td');
        td.textContent = cell;
        tr.appendChild(td);
      }
      fragment.appendChild(tr);
    }
    body.replaceChildren(fragment);
  }

  // The panel of support reactions and peak values: shown when the core gives
  // them ({reactions: [{node, force, moment}], peaks: [{quantity, value, at}]}).
  function renderReactionsAndPeaks(data) {
    const panel = $('#reactions-peaks');
    panel.hidden = !data;
    if (!data) return;
    const fill = (selector, rows) => {
      const body = panel.querySelector(selector + ' tbody');
      body.replaceChildren(...rows.map((cells) => {
        const tr = document.createElement('tr');
        for (const cell of cells) {
          const td = document.createElement('td');
          td.textContent = cell;
          tr.appendChild(td);
        }
        return tr;
      }));
    };
    fill('#reactions', data.reactions.map((r) => [String(r.node), r.force, r.moment]));
    fill('#peaks', data.peaks.map((p) => [p.quantity, p.value, p.at]));
  }

  function renderMomentSign() {
    if (!girdo) return;
    const button = $('#moment-sign');
    const down = girdo.momentSign() > 0;
    button.textContent = down ? '+ ↓' : '+ ↑';
    button.title = msg(7);
    button.setAttribute('aria-label', t(down ? 'moment_down' : 'moment_up'));
  }

  // Results in view of the model as it is are drawn again with the other
  // sign; others stay as they are (out of date).
  function switchMomentSign() {
    const again = state.drawn && girdo.runCurrent();
    girdo.setMomentSign(-girdo.momentSign());
    renderMomentSign();
    if (again) analyse();
    else renderResultState(false);
  }

  // The run's message and the headers of its files follow the language: the
  // model in view is analysed again.
  function switchLanguage() {
    const again = state.runs > 0 && girdo.attemptCurrent();
    const next = lang() === 'ja' ? 'en' : 'ja';
    localStorage.setItem('girdo.lang', next);
    girdo.setLanguage(next === 'ja' ? 0 : 1);
    applyTexts();
    renderForms();
    if (again) analyse();
    else renderResultState(false);
  }

  // ---- setup files ------------------------------------------------------------------

  function loadBytes(bytes, name) {
    core.FS.writeFile('/in/setup.gdo', bytes);
    const r = girdo.loadSetupFile('/in/setup.gdo', name);
    core.FS.unlink('/in/setup.gdo');
    if (!r.loaded) {
      showMessage(r.message, 2);
      return false;
    }
    modelChanged();
    analyse();
    return true;
  }

  async function loadFile(file) {
    if (file.size > girdo.largestSetupFile()) {
      showMessage(girdo.setupTooLargeMessage(file.name, file.size), 2);
      return false;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      showMessage(girdo.setupNotOpenedMessage(file.name, e && e.message ? e.message : String(e)), 2);
      return false;
    }
    if (!loadBytes(bytes, file.name)) return false;
    history.replaceState(null, '', location.pathname);
    return true;
  }

  // A setup file named by a link: read as untrusted input, with the reader and
  // the size limit of any other setup file. No cookies or referrer go with it.
  async function loadUrl(link) {
    let url;
    try {
      url = new URL(link, location.href);
    } catch {
      url = null;
    }
    if (!url || (url.protocol !== 'http:' && url.protocol !== 'https:')) {
      showMessage(girdo.setupNotOpenedMessage(link, t('only_http')), 2);
      return false;
    }
    let response;
    try {
      response = await fetch(url, {
        credentials: 'omit', referrerPolicy: 'no-referrer', cache: 'no-cache', redirect: 'follow',
      });
    } catch {
      showMessage(girdo.setupNotOpenedMessage(link, t('fetch_failed')), 2);
      return false;
    }
    if (!response.ok) {
      showMessage(girdo.setupNotOpenedMessage(link, `HTTP ${response.status}`), 2);
      return false;
    }
    const limit = girdo.largestSetupFile();
    const declared = Number(response.headers.get('content-length'));
    if (declared > limit) {
      response.body?.cancel();
      showMessage(girdo.setupTooLargeMessage(link, declared), 2);
      return false;
    }
    const chunks = [];
    let total = 0;
    if (!response.body) return loadBytes(new Uint8Array(0), link);  // an empty answer
    const reader = response.body.getReader();
    for (;;) {
      let part;
      try {
        part = await reader.read();
      } catch {
        showMessage(girdo.setupNotOpenedMessage(link, t('fetch_failed')), 2);
        return false;
      }
      if (part.done) break;
      total += part.value.length;
      if (total > limit) {
        reader.cancel();
        showMessage(girdo.setupTooLargeMessage(link, total), 2);
        return false;
      }
      chunks.push(part.value);
    }
    const bytes = new Uint8Array(total);
    let at = 0;
    for (const c of chunks) {
      bytes.set(c, at);
      at += c.length;
    }
    return loadBytes(bytes, link);
  }

  // ---- downloads ------------------------------------------------------------------------

  // A button for each file of a run, in the order of the core's table, ahead
  // of the page's own downloads.
  function addRunFileButtons() {
    const box = $('.downloads .buttons');
    const first = box.firstElementChild;
    for (const f of girdo.outputFiles()) {
      const b = document.createElement('button');
      b.type = 'button';
      b.dataset.download = f.name;
      b.textContent = f.name;
      b.title = f.role;
      b.disabled = !f.setupCopy;
      box.insertBefore(b, first);
      if (f.setupCopy) {
        setupCopy = f.name;
      } else {
        RESULT_FILES.push(f.name);
      }
    }
  }

  function download(name) {
    let data;
    let type = 'text/plain';
    if (name === setupCopy) {
      data = girdo.setupText();
    } else if (name === 'girdo-diagrams.svg') {
      data = girdo.diagramsSvg();
      type = 'image/svg+xml';
    } else if (name === 'girdo-results.csv') {
      data = girdo.resultsCsv();
      type = 'text/csv';
    } else {
      // The files of the run, byte for byte (Girdo.dat in Shift-JIS when Japanese).
      data = core.FS.readFile(girdo.appDir() + '/' + name);
      type = 'application/octet-stream';
    }
    const url = URL.createObjectURL(new Blob([data], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // ---- wiring -------------------------------------------------------------------------------

  function isTextEntry(target) {
    return target instanceof HTMLElement && target.closest('input, textarea, select') !== null;
  }

  function wire() {
    const sketch = $('#sketch');
    sketch.addEventListener('pointerdown', onSketchDown);
    sketch.addEventListener('pointerup', onSketchUp);
    sketch.addEventListener('pointercancel', () => { state.drag = null; });
    sketch.addEventListener('pointermove', onSketchMove);
    sketch.addEventListener('pointerleave', () => { $('#hint').textContent = ''; });

    wireForms();
    $('#analyse').addEventListener('click', analyse);
    $('#undo').addEventListener('click', undo);
    $('#redo').addEventListener('click', redo);
    $('#clear').addEventListener('click', () => {
      if (girdo.clearModel().changed) modelChanged();
    });
    $('#language').addEventListener('click', switchLanguage);
    $('#moment-sign').addEventListener('click', switchMomentSign);
    $('#open').addEventListener('click', () => $('#file').click());
    $('#file').addEventListener('change', async () => {
      const file = $('#file').files[0];
      $('#file').value = '';
      if (file) await loadFile(file);
    });
    $('#examples').addEventListener('change', async () => {
      const link = $('#examples').value;
      $('#examples').value = '';
      if (link && await loadUrl(link)) {
        history.replaceState(null, '', '?setup=' + encodeURIComponent(link));
      }
    });
    for (const button of $$('[data-download]')) {
      button.addEventListener('click', () => download(button.dataset.download));
    }

    // Enter analyses, except where it belongs to a form or a control.
    document.addEventListener('keydown', (e) => {
      if (e.key === 'Enter' && !e.isComposing && !e.altKey && !e.ctrlKey && !e.metaKey &&
          !(e.target instanceof HTMLElement && e.target.closest('form, button, select, a, input'))) {
        e.preventDefault();
        analyse();
        return;
      }
      const mod = e.ctrlKey || e.metaKey;
      if (!mod || isTextEntry(e.target)) return;
      const key = e.key.toLowerCase();
      if (key === 'z' && !e.shiftKey) {
        e.preventDefault();
        undo();
      } else if (key === 'y' || (key === 'z' && e.shiftKey)) {
        e.preventDefault();
        redo();
      }
    });

    // Drag and drop of a setup file anywhere on the page.
    let depth = 0;
    const drop = $('#drop');
    const hasFiles = (e) => e.dataTransfer && Array.from(e.dataTransfer.types).includes('Files');
    document.addEventListener('dragenter', (e) => {
      if (!hasFiles(e)) return;
      depth += 1;
      drop.hidden = false;
    });
    document.addEventListener('dragleave', (e) => {
      if (!hasFiles(e)) return;
      depth = Math.max(0, depth - 1);
      if (depth === 0) drop.hidden = true;
    });
    document.addEventListener('dragover', (e) => {
      if (hasFiles(e)) e.preventDefault();
    });
    document.addEventListener('drop', async (e) => {
      if (!hasFiles(e)) return;
      e.preventDefault();
      depth = 0;
      drop.hidden = true;
      const file = e.dataTransfer.files[0];
      if (file) await loadFile(file);
    });
  }

  async function start() {
    window.girdoTimings = {};
    $('#message').textContent = TEXTS[initialLanguage()].starting;
    try {
      core = await createGirdoCore({ locateFile: (file) => file });
    } catch (e) {
      $('#message').textContent = TEXTS[initialLanguage()].core_failed + e;
      return;
    }
    core.FS.mkdirTree('/in');
    girdo = new core.Girdo('/girdo');
    girdo.setLanguage(initialLanguage() === 'ja' ? 0 : 1);
    window.girdoTimings.coreReady = performance.now();
    applyTexts();
    addRunFileButtons();
    wire();
    selectTool('support');
    renderUndo();
    renderResultState(false);
    showText('welcome');
    document.documentElement.dataset.girdo = 'ready';

    const link = new URLSearchParams(location.search).get('setup');
    if (link) await loadUrl(link);

    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
    document.documentElement.dataset.loaded = 'true';
  }

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', start);
  } else {
    start();
  }
})();
